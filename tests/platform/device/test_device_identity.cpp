/*
 * Exercises the local device identity against small files written for each test. One test reads an
 * identity file and checks which settings it answers; the other checks where the first line of a
 * file ends and when there is none.
 */
#include "platform/device/DeviceIdentity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
class LocalDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name in the path keeps tests of this fixture out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("ks_device_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& i_Name, const std::string& i_Content)
    {
        const std::string path = (dir / i_Name).string();
        // Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of this
        // statement, so the content is written before the path is returned.
        std::ofstream(path, std::ios::binary) << i_Content;
        return path;
    }
    std::filesystem::path dir;
};
}

TEST_F(LocalDevice, MachineIdStandsInForTheAndroidIdAndTelephonyIsRefused)
{
    LocalDeviceIdentity device(Write("machine-id", "0123456789abcdef0123456789abcdef\n"));
    // The newline that ends the file is not part of the id.
    EXPECT_EQ(device.GetSecureSetting("android_id"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(device.GetSecureSetting("bluetooth_name"), std::nullopt);
    EXPECT_EQ(device.GetDeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    EXPECT_THROW(device.GetTelephonyDeviceId(), std::runtime_error);

    LocalDeviceIdentity noId((dir / "absent").string());
    EXPECT_EQ(noId.GetSecureSetting("android_id"), std::nullopt);
}

TEST_F(LocalDevice, FirstLineOfAFile)
{
    LocalDeviceIdentity device;
    EXPECT_EQ(device.ReadFirstLine(Write("a", "02:00:00:00:00:00\r\nnext\n")), "02:00:00:00:00:00");
    EXPECT_EQ(device.ReadFirstLine(Write("b", "no newline")), "no newline");
    // An empty first line is still a line, so the answer is "" and not nullopt.
    EXPECT_EQ(device.ReadFirstLine(Write("c", "\nsecond")), "");
    EXPECT_EQ(device.ReadFirstLine(Write("d", "")), std::nullopt) << "no line at all";
    EXPECT_EQ(device.ReadFirstLine((dir / "missing").string()), std::nullopt);
    EXPECT_EQ(device.ReadFirstLine(dir.string()), std::nullopt) << "a directory cannot be read";
}
