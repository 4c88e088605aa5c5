/*
 * Puts a scripted DeviceIdentity in place of the real platform and checks which source
 * AndroidUtils turns into the old device identifier. The fixture installs the phone before each
 * test and takes it away afterwards, so the static AndroidUtils calls reach it without being
 * handed anything. A test sets the phone's fields, asks for the identifier and compares the MD5
 * text. The source table also compares the recorded questions, so asking one source too many fails
 * even when the hash is right.
 */
#include "game/core/device/AndroidUtils.h"
#include "game/core/device/PlatformUtility.h"
#include "platform/device/DeviceIdentity.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The expected digests are literals, so an error in the hashing code cannot cancel out on both
// sides of a comparison.
const std::string kMd5Telephony = "fa0aa93dc58e9afe8c3d7e1e576eb2c1";   // "tel-123"
const std::string kMd5AndroidId = "6d7e9146fdc6416658b5e148489e7172";   // "a1b2c3d4e5f60718"
// The address is hashed without its colons and line end.
const std::string kMd5Wifi = "e3f5536a141811db40efd6400f1d0a4e";        // "020000000000"
const std::string kMd5Zeros = "cd9e459ea708a948d5c2f5a6ca8838cf";       // 32 zeros

// An error and an empty answer are separate outcomes because they send the lookup to different
// second sources.
enum class Telephony
{
    Id,
    Empty,
    Missing,
    Throws,
};

// A phone whose bridge answers as scripted, recording which sources were asked.
class ScriptedPhone final : public DeviceIdentity
{
public:
    Telephony telephony = Telephony::Id;
    std::optional<std::string> androidId = "a1b2c3d4e5f60718";
    std::map<std::string, std::string> files{{"/sys/class/net/wlan0/address", "02:00:00:00:00:00\n"}};
    bool fileThrows = false;
    std::vector<std::string> asked;

    std::optional<std::string> GetTelephonyDeviceId() override
    {
        asked.push_back("telephony");
        switch (telephony)
        {
        case Telephony::Id: return "tel-123";
        case Telephony::Empty: return "";
        case Telephony::Missing: return std::nullopt;
        // Leaves the switch for the throw below, so this path returns no value.
        case Telephony::Throws: break;
        }
        throw std::runtime_error("permission denied");
    }
    std::optional<std::string> GetSecureSetting(std::string_view i_Key) override
    {
        asked.push_back(std::string(i_Key));
        return androidId;
    }
    std::optional<std::string> ReadFirstLine(const std::string& i_Path) override
    {
        // Recorded before the read can throw, so a failed read still counts as asked.
        asked.push_back(i_Path);
        if (fileThrows)
            throw std::runtime_error("I/O error");
        auto it = files.find(i_Path);
        // Empty content counts as no line at all, while a text that starts with a line end gives a
        // present but empty string.
        if (it == files.end() || it->second.empty())
            return std::nullopt;
        return it->second.substr(0, it->second.find('\n'));
    }
    std::string GetDeviceUniqueIdentifier() override { return "engine-id"; }
};

class DeviceIds : public ::testing::Test
{
protected:
    void SetUp() override { DeviceIdentity::SetCurrent(&phone); }
    // The phone dies with the fixture, so its pointer is withdrawn first.
    void TearDown() override { DeviceIdentity::SetCurrent(nullptr); }
    ScriptedPhone phone;
};
}

// The flag swaps the two fallbacks. With false, a thrown error leads to the Android id and an
// empty answer to the wifi address; with true it is the other way round.
TEST_F(DeviceIds, LegacyIdentifierFollowsTheSourceTable)
{
    struct Case
    {
        Telephony telephony;
        bool oldBehaviour;
        std::string expected;
        std::vector<std::string> asked;
    };
    const std::string wifi = "/sys/class/net/wlan0/address";
    const Case cases[] = {
        {Telephony::Id, false, kMd5Telephony, {"telephony"}},
        {Telephony::Id, true, kMd5Telephony, {"telephony"}},
        {Telephony::Throws, false, kMd5AndroidId, {"telephony", "android_id"}},
        {Telephony::Throws, true, kMd5Wifi, {"telephony", wifi}},
        {Telephony::Empty, false, kMd5Wifi, {"telephony", wifi}},
        {Telephony::Empty, true, kMd5AndroidId, {"telephony", "android_id"}},
        {Telephony::Missing, true, kMd5AndroidId, {"telephony", "android_id"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "telephony " << static_cast<int>(c.telephony) << ", old " << c.oldBehaviour);
        phone.telephony = c.telephony;
        // One phone serves all rows, so the questions of the row before must go.
        phone.asked.clear();
        EXPECT_EQ(AndroidUtils::GetOldDeviceIdentifier(c.oldBehaviour), c.expected);
        EXPECT_EQ(phone.asked, c.asked);
    }
}

TEST_F(DeviceIds, WifiFallbacks)
{
    phone.telephony = Telephony::Throws;
    phone.androidId = std::nullopt;
    EXPECT_EQ(AndroidUtils::GetOldDeviceIdentifier(false), kMd5Wifi) << "no Android id falls through to the address";

    phone.files.clear();
    EXPECT_EQ(AndroidUtils::GetOldDeviceIdentifier(false), kMd5Zeros) << "a missing file gives the 32 zeros";
    phone.files["/sys/class/net/wlan0/address"] = "";
    EXPECT_EQ(AndroidUtils::GetOldDeviceIdentifier(false), kMd5Zeros) << "a file without a line too";
    phone.fileThrows = true;
    EXPECT_EQ(AndroidUtils::GetOldDeviceIdentifier(false), kMd5Zeros) << "the file read never fails outward";
    phone.fileThrows = false;
    // The first line is present but empty, so the 32 zeros do not step in.
    phone.files["/sys/class/net/wlan0/address"] = "\nmore";
    EXPECT_EQ(AndroidUtils::GetOldDeviceIdentifier(false), "") << "an empty first line hashes to nothing";
}

TEST_F(DeviceIds, Md5AndPlatformConstants)
{
    // Empty input gives empty text instead of the digest MD5 defines for it.
    EXPECT_EQ(AndroidUtils::GetMd5Hash(""), "");
    EXPECT_EQ(AndroidUtils::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(AndroidUtils::GetAndroidId(), "a1b2c3d4e5f60718");
    EXPECT_EQ(AndroidUtils::GetDeviceIdentifier(), "engine-id");
    static_assert(PlatformUtility::IsAndroidBuild() && !PlatformUtility::IsEditorBuild() && !PlatformUtility::IsIPhoneBuild());
}
