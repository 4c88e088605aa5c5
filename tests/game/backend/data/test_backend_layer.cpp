/*
 * Checks the manager of the backend layer against a scripted service, a scripted device and a
 * fixed random source. The tests cover how a guest id is put together, what a restart clears or
 * keeps, how the display name and script revision are handled, and what calls do before
 * initialisation or after the layer is destroyed. The static entry points and the manager object
 * work on the same state, so the tests set a value through one and read it through the other.
 * Answers from the service need engine frames, while the failures without a working layer are
 * reported inside the call.
 */
#include "game/backend/fixtures/QueueFixture.h"
#include "game/core/device/AndroidUtils.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "platform/device/DeviceIdentity.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace
{
// Device whose identifiers are set per case, where an absent value means the identifier cannot be
// read. The Android id is returned whatever setting name is asked for.
class ScriptedDevice final : public DeviceIdentity
{
public:
    std::optional<std::string> telephony;
    std::optional<std::string> androidId;
    std::optional<std::string> GetTelephonyDeviceId() override { return telephony; }
    std::optional<std::string> GetSecureSetting(std::string_view) override { return androidId; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return std::nullopt; }
    // A recognisable text that would show up in the id comparison if the guest id were ever built
    // from this source.
    std::string GetDeviceUniqueIdentifier() override { return "unused"; }
};

// The manager takes ownership of this object, so the number of draws is written through a pointer
// to the fixture, where a test can read it.
class FixedRandom final : public ShuffleRandom
{
public:
    explicit FixedRandom(int* io_Draws) : m_Draws(io_Draws) {}
    int Next(int i_MaxExclusive) override
    {
        ++*m_Draws;
        // The bound is exclusive, so 9999 is the largest number that may be asked for.
        EXPECT_EQ(i_MaxExclusive, 10000);
        return 42;
    }

private:
    int* m_Draws;
};

class BackendLayer : public QueueFixture
{
protected:
    void SetUp() override
    {
        QueueFixture::SetUp();
        DeviceIdentity::SetCurrent(&m_Device);
        m_Manager->SetRandomSource(std::make_unique<FixedRandom>(&m_Draws));
    }
    void TearDown() override
    {
        // The scripted device dies with the fixture, so the current identity must be pointed at
        // something that lives longer. A function-local static does.
        static LocalDeviceIdentity s_Live;
        DeviceIdentity::SetCurrent(&s_Live);
    }
    ScriptedDevice m_Device;
    int m_Draws = 0;
};
}

TEST_F(BackendLayer, GuestIdComesFromTheForcedIdOrTheDeviceAndFallsBackToTheAndroidId)
{
    struct Case
    {
        // Empty leaves the choice to the device. The zero identifier given here overrides a
        // readable telephony id but counts as no identifier, so the Android id is used instead.
        std::string forced;
        std::optional<std::string> telephony;
        std::optional<std::string> androidId;
        bool random;
        std::string id;
        bool valid;
    };
    // A telephony id enters the guest id as its MD5 digest, whereas the Android id is used as it
    // stands and reported as not valid. The drawn 42 is appended as text, so "tester" becomes
    // "tester42".
    const std::string deviceDigest = AndroidUtils::GetMd5Hash("356938035643809");
    const std::vector<Case> cases = {
        {"tester", std::nullopt, std::nullopt, false, "tester", true},
        {"tester", std::nullopt, std::nullopt, true, "tester42", true},
        {"", "356938035643809", "a1b2", false, deviceDigest, true},
        // No identifier at all hashes 32 zeros, the same on every such device.
        {"", std::nullopt, "a1b2c3d4", false, "a1b2c3d4", false},
        {"", std::nullopt, "a1b2c3d4", true, "a1b2c3d442", false},
        {ksPlayFabManager::s_ZeroDeviceIdentifier, "356938035643809", "a1b2", false, "a1b2", false},
        // Without an Android id the suffix is not appended to nothing.
        {"", std::nullopt, std::nullopt, true, "", false},
    };
    for (const Case& c : cases)
    {
        m_Device.telephony = c.telephony;
        m_Device.androidId = c.androidId;
        // Both settings stay in the manager from one case to the next, so each case has to set the
        // two.
        ksPlayFabManager::SetForcedCustomIdMain(c.forced);
        ksPlayFabManager::SetRandomCustomIdMain(c.random);
        // Starts as the opposite of the expected value, so the check fails if the call leaves it
        // untouched.
        bool valid = !c.valid;
        EXPECT_EQ(ksPlayFabManager::BuildCustomIdMain(valid), c.id) << c.forced << " " << c.androidId.value_or("-");
        EXPECT_EQ(valid, c.valid) << c.forced << " " << c.androidId.value_or("-");
    }
}

TEST_F(BackendLayer, TurningTheRandomSuffixOnDrawsOnceAndOffKeepsIt)
{
    // A draw happens on the change from off to on. The repeated call finds the suffix already on
    // and leaves the count at 1; off and on again makes it 2.
    ksPlayFabManager::SetRandomCustomIdMain(true);
    ksPlayFabManager::SetRandomCustomIdMain(true);
    EXPECT_EQ(m_Draws, 1);
    ksPlayFabManager::SetRandomCustomIdMain(false);
    EXPECT_EQ(m_Manager->randomCustomIdIndex(), 42);
    ksPlayFabManager::SetRandomCustomIdMain(true);
    EXPECT_EQ(m_Draws, 2);
}

TEST_F(BackendLayer, RestartEmptiesTitleDataPlayerDataAndStatisticsButKeepsSettings)
{
    ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    ASSERT_TRUE(titleData && playerData && statistics);
    EXPECT_EQ(statistics->level(), 1) << "a new mirror starts at level 1";
    // The values differ from the defaults expected after the restart: 2 requests against 5, and
    // one back-off step against none.
    titleData->cloudScriptConfig().Parse(R"({"common":{"max_requests":"2","max_time":"3","backoff":["1"]}})");
    playerData->playerName().SetPlayerName("Ada");
    playerData->equippedWeapon().SetWeaponId("rifle_01");
    statistics->SetLevel(7);
    ksPlayFabManager::SetForcedCustomIdMain("tester");
    // Back-off state is not account data: index 2 has to be found again after the restart.
    m_Manager->SetBackoffGroupBackoffIndex("Shop", 2);

    ksPlayFabManager::RestartMain();
    // Callers may hold on to these pointers across a restart, since the contents are emptied in
    // place.
    EXPECT_EQ(ksPlayFabManager::titleDataMain(), titleData) << "the models are never replaced";
    EXPECT_EQ(titleData->cloudScriptConfig().maxRequests(), 5);
    EXPECT_EQ(titleData->cloudScriptConfig().backoffCount(), 0);
    EXPECT_EQ(playerData->playerName().playerName(), "");
    EXPECT_EQ(playerData->equippedWeapon().weaponId(), "");
    EXPECT_EQ(statistics->level(), 1) << "the next account must not read the last one's level";
    EXPECT_EQ(ksPlayFabManager::statisticsMain(), statistics);
    EXPECT_EQ(ksPlayFabManager::forcedCustomIdMain(), "tester");
    EXPECT_EQ(m_Manager->FindBackoffGroup("Shop")->backoffIndex(), 2);
    EXPECT_TRUE(ksPlayFabManager::initializedMain());
}

TEST_F(BackendLayer, BeforeInitialisationACallFailsAtOnceAndRestartDoesNothing)
{
    // A second layer object stands for the one not yet initialised.
    SceneObject* holder = SceneObject::Create("fresh");
    // Adding the component does not initialise it, so it has no title data yet and the calls below
    // must cope with that.
    ksPlayFabManager* fresh = holder->AddComponent<ksPlayFabManager>();
    int successes = 0;
    int failures = 0;
    fresh->ExecuteCloudScript("f", json::object(), [&](const json&) { ++successes; }, [&](const BackendError*) { ++failures; }, "");
    fresh->Restart();
    fresh->CancelCloudScriptRequest("x");
    // The frames would expose a second failure report or a request sent late.
    m_Engine.RunFrames(3, kDt);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1) << "a caller waiting on it is told at once";
    EXPECT_EQ(fresh->pendingRequestCount(), 0);
    EXPECT_EQ(fresh->titleData(), nullptr);
    EXPECT_TRUE(m_Backend.sent().empty());
}

TEST_F(BackendLayer, TheDisplayNameIsTheOneTheServiceConfirmed)
{
    // The answer differs from the requested name, so "Ada#1" can only have come from the service
    // and not from the argument.
    m_Backend.SetResponder([](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
        const std::string name = i_Sent.body.value("DisplayName", "");
        if (name == "bad")
            return ScriptedBackend::Error(1000, "InvalidParams");
        return ScriptedBackend::Ok({{"DisplayName", name + "#1"}});
    });
    int successes = 0;
    ksPlayFabManager::SetUserDisplayNameMain("Ada", [&] { ++successes; }, {});
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(ksPlayFabManager::userDisplayNameMain(), "Ada#1");

    int code = 0;
    // The value -1 marks a callback without an error, and 0 would mean that no callback came.
    ksPlayFabManager::SetUserDisplayNameMain("bad", {}, [&](const BackendError* i_Error) { code = i_Error ? i_Error->code : -1; });
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(code, 1000);
    // A refused change leaves the last confirmed name in place.
    EXPECT_EQ(ksPlayFabManager::userDisplayNameMain(), "Ada#1");
}

TEST_F(BackendLayer, TheShippedConfigurationSelectsTheLiveRevision)
{
    EXPECT_EQ(m_Manager->cloudScriptRevision(), CloudScriptRevision::Live);
    Queue("f");
    ASSERT_TRUE(StepUntilSent("f"));
    EXPECT_EQ(m_Backend.FindCall("f")->body["RevisionSelection"], "Live");
    // The field is sent with a live selection too, holding 0.
    EXPECT_EQ(m_Backend.FindCall("f")->body["SpecificRevision"], 0);
}

TEST_F(BackendLayer, TwinsWithoutTheLayerAnswerNeutrallyOrFailAtOnce)
{
    Object::Destroy(m_Manager->gameObject());
    // The step comes before the check so that the destruction has been carried out.
    m_Engine.Step(kDt);
    ASSERT_TRUE(ksPlayFabManager::IsQuitting());
    int failures = 0;
    // An absent error tells the caller that the failure did not come from a service answer.
    bool errorAbsent = false;
    ksPlayFabManager::ExecuteCloudScriptMain("f", json::object(), {}, [&](const BackendError* i_Error) {
        ++failures;
        errorAbsent = i_Error == nullptr;
    });
    EXPECT_EQ(failures, 1) << "inside the call";
    EXPECT_TRUE(errorAbsent);
    // Set to true first, so the false checked below must have been written by the call.
    bool valid = true;
    EXPECT_EQ(ksPlayFabManager::BuildCustomIdMain(valid), "");
    EXPECT_FALSE(valid);
    EXPECT_EQ(ksPlayFabManager::titleDataMain(), nullptr);
    // Neither call reports an outcome; the test passes if both return without a manager to act on.
    ksPlayFabManager::CancelCloudScriptRequestMain("x");
    ksPlayFabManager::RestartMain();
}
