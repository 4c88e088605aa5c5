/*
 * Runs the Facebook manager against a scriptable local SDK: initialisation, login, profile loading
 * and app events. The tests set the SDK's script, issue a request through the manager's static
 * methods, and step the engine until the callback arrives, since most answers come in a later
 * frame. Requests that overlap one of the same kind are answered at once. Each test works in its
 * own directory with a reset SDK, because the preferences, the identity file and the SDK are
 * shared by the whole process.
 */
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "platform/identity/LocalIdentity.h"
#include "service/ServiceCrypto.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
class Facebook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs that go on at the same time apart. Clearing the directory
        // first removes what an interrupted run with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("ks_facebook_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
        KeyValueStore::UseSharedFile((dir / "prefs.json").string());
        LocalIdentity::UseFile((dir / "identity.json").string());
        // The SDK is one shared object, so without a reset a test would see the script settings
        // and recorded events of the one before it.
        FacebookSdk::Get().Reset();
    }
    void TearDown() override
    {
        LocalIdentity::UseFile("");
        std::filesystem::remove_all(dir);
    }

    // Steps the engine because the first InitMain answers in a later frame, not inside the call.
    // It waits for the callback only and does not look at whether initialisation succeeded, so the
    // failure test can use it too.
    void InitAndWait()
    {
        bool done = false;
        FacebookManager::InitMain([&] { done = true; });
        ASSERT_TRUE(engine.StepUntil([&] { return done; }, 5, 0.016f));
    }

    // Without a list the manager asks for its default permissions. The wait is checked with EXPECT
    // because GoogleTest's ASSERT macros need a function that returns void. A request refused for
    // being a duplicate would give a null result.
    std::shared_ptr<const FacebookLoginResult> LogIn(std::optional<std::vector<std::string>> i_Permissions = std::nullopt)
    {
        std::shared_ptr<const FacebookLoginResult> result;
        bool done = false;
        FacebookManager::LogInWithReadPermissionsMain(std::move(i_Permissions), [&](std::shared_ptr<const FacebookLoginResult> r) {
            result = r;
            done = true;
        });
        EXPECT_TRUE(engine.StepUntil([&] { return done; }, 5, 0.016f));
        return result;
    }

    std::filesystem::path dir;
    FacebookSdk& sdk = FacebookSdk::Get();
    // A fixed start time keeps token issue and expiry independent of the day on which the test
    // runs.
    ManualClock clock{DateTime::FromCivil(2026, 6, 1, 12, 0, 0)};
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(Facebook, InitialisationCallsBackOnceDoneAndASecondCallerIsAnsweredAtOnce)
{
    std::vector<std::string> calls;
    FacebookManager::InitMain([&] { calls.push_back("first"); });
    // The first request is still waiting for the SDK, so this one is answered inside the call.
    // That is why "second" comes before "first" in the list.
    FacebookManager::InitMain([&] { calls.push_back("second"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "a second request while one is pending fails at once";
    engine.RunFrames(2, 0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(FacebookManager::bIsInitializedMain());
    EXPECT_EQ(sdk.activations(), 1);

    // Once initialised, a logged-in user's token is picked up by a later call.
    LogIn();
    const std::string token = FacebookManager::accessTokenMain();
    FacebookManager::InitMain([&] { calls.push_back("third"); });
    // No step is needed here: once initialisation is done, the callback runs inside InitMain.
    EXPECT_EQ(calls.back(), "third");
    EXPECT_EQ(FacebookManager::accessTokenMain(), token);
}

TEST_F(Facebook, AFailedInitialisationStillCallsBackAndIgnoresAppEvents)
{
    sdk.script.initSucceeds = false;
    InitAndWait();
    EXPECT_FALSE(FacebookManager::bIsInitializedMain());
    FacebookManager::LogAppEventMain("ADS_Vid", nullptr);
    FacebookManager::LogAppEventUniqueMain("TUT_Start", nullptr);
    EXPECT_TRUE(sdk.appEvents().empty());
    // The ignored event must not leave its once-only mark behind, or it would count as sent and be
    // held back after a later successful start.
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("fb_event_unique_TUT_Start"));
}

TEST_F(Facebook, LoginGivesATokenTheBackEndServiceAcceptsAndNeverLogsIt)
{
    InitAndWait();
    EXPECT_EQ(FacebookManager::accessTokenMain(), "");
    // Capturing begins before the login, so that the lines written by both the login and the
    // profile request are searched below.
    LogCapture capture;
    auto result = LogIn();
    ASSERT_TRUE(result && result->accessToken);
    EXPECT_EQ(sdk.requestedPermissions(), (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    const std::string token = FacebookManager::accessTokenMain();
    ASSERT_FALSE(token.empty());
    // The clock gives milliseconds, while token times are counted in seconds.
    const int64_t now = clock.UtcNow().ToUnixMilliseconds() / 1000;
    // The back-end service's own check, with the secret it shares with the stand-in.
    const auto identity = FacebookToken::Verify(token, sdk.TokenSecret(), now);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->subject, sdk.LocalUserId());
    EXPECT_FALSE(FacebookToken::Verify(token, "another secret", now));
    // The token was issued no later than now, so at now plus its full lifetime it has expired and
    // must be refused.
    EXPECT_FALSE(FacebookToken::Verify(token, sdk.TokenSecret(), now + sdk.script.tokenLifetimeSeconds));

    bool loaded = false;
    FacebookManager::LoadUserDataMain([&] { loaded = true; });
    ASSERT_TRUE(engine.StepUntil([&] { return loaded; }, 5, 0.016f));
    EXPECT_TRUE(FacebookManager::bUserDataLoadedMain());
    EXPECT_EQ(FacebookManager::userData_IdMain(), identity->subject);
    EXPECT_EQ(FacebookManager::userData_NameMain(), identity->name);
    EXPECT_EQ(sdk.graphQueries(), (std::vector<std::string>{"/me"}));
    // Only the part of the token before its first dot is searched for, so a line with a shortened
    // token is caught as well. Without a dot, find gives npos and substr yields the whole token.
    for (const LogLine& line : capture.lines())
        EXPECT_EQ(line.text.find(token.substr(0, token.find('.'))), std::string::npos) << line.text;

    // Log-out keeps the fields until the next answer; a cancelled login then drops the token.
    FacebookManager::LogOutMain();
    EXPECT_FALSE(FacebookManager::bIsLoggedInMain());
    EXPECT_EQ(FacebookManager::accessTokenMain(), token);
    sdk.script.loginCancelled = true;
    // A cancelled login still delivers a result object, with cancelled set, unlike the null given
    // to a duplicate request. The list passed here replaces the default permissions.
    result = LogIn(std::vector<std::string>{"public_profile"});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->cancelled);
    EXPECT_EQ(sdk.requestedPermissions(), (std::vector<std::string>{"public_profile"}));
    EXPECT_EQ(FacebookManager::accessTokenMain(), "");
}

TEST_F(Facebook, TheSigningSecretIsTheUsersOwnAndNoneShipsWithTheGame)
{
    EXPECT_FALSE(Resources::LoadJson("Facebook/FacebookConfig")->contains("tokenSecret"));
    const std::string secret = sdk.TokenSecret();
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_NE(secret, "kestrune-local-facebook");
    // A newly built SDK object gives the same secret, so the secret is not tied to one instance.
    EXPECT_EQ(FacebookSdk().TokenSecret(), secret);
    const auto mode = std::filesystem::status(dir / "identity.json").permissions();
    // The comparison is exact: one extra permission bit for the group or for others fails the
    // test.
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Another user (another data directory) has another secret.
    LocalIdentity::UseFile((dir / "other.json").string());
    // A new SDK object is built after the switch, so a value held by the first one cannot answer
    // in its place.
    EXPECT_NE(FacebookSdk().TokenSecret(), secret);
}

TEST_F(Facebook, ASecondRequestWhilePendingFailsAtOnceAndTheFirstStillCompletes)
{
    InitAndWait();
    // With this off the login is never answered, which keeps the first request pending for the
    // rest of the test.
    sdk.script.answerLogin = false;
    int firstCalls = 0;
    std::vector<bool> secondResults;
    FacebookManager::LogInWithReadPermissionsMain(std::nullopt, [&](auto) { ++firstCalls; });
    // Storing whether the result was non-null checks two things at once: a single false means one
    // call, with a null result.
    FacebookManager::LogInWithReadPermissionsMain(std::nullopt, [&](auto r) { secondResults.push_back(r != nullptr); });
    EXPECT_EQ(secondResults, (std::vector<bool>{false}));
    engine.RunFrames(3, 0.016f);
    EXPECT_EQ(firstCalls, 0) << "the SDK never answered the first";

    sdk.script.answerLogin = true;
    sdk.script.answerGraph = false;
    // The pending login still blocks; the profile request is another kind.
    int profileCalls = 0;
    FacebookManager::LoadUserDataMain([&] { ++profileCalls; });
    FacebookManager::LoadUserDataMain([&] { ++profileCalls; });
    // The first profile request waits, since the SDK does not answer it, and the second is turned
    // away at once, which gives 1. If logins and profile requests shared one pending mark, both
    // would be turned away and the count would be 2.
    EXPECT_EQ(profileCalls, 1);
    EXPECT_FALSE(FacebookManager::bUserDataLoadedMain());
}

TEST_F(Facebook, OnlyATextIdInTheProfileCountsAsLoaded)
{
    InitAndWait();
    LogIn();
    // One scripted profile answer or error, with the id and name that the manager should hold
    // afterwards.
    struct Case
    {
        std::optional<nlohmann::json> answer;
        std::string error;
        std::string id, name;
    };
    // The cases share one login and their order matters. A numeric id of 1234 is not taken as
    // text, so the id is empty and the profile counts as not loaded, though "Ada" is still read.
    // The next case expects an empty name right after "Ada", which shows that old values are
    // overwritten and not kept.
    const std::vector<Case> cases = {
        {nlohmann::json{{"id", "1234"}, {"name", "Ada"}}, "", "1234", "Ada"},
        {nlohmann::json{{"id", 1234}, {"name", "Ada"}}, "", "", "Ada"},
        {nlohmann::json{{"name", 5}}, "", "", ""},
        {std::nullopt, "network down", "", ""},
    };
    for (const Case& c : cases)
    {
        sdk.script.graphAnswer = c.answer;
        sdk.script.graphError = c.error;
        bool done = false;
        FacebookManager::LoadUserDataMain([&] { done = true; });
        ASSERT_TRUE(engine.StepUntil([&] { return done; }, 5, 0.016f));
        EXPECT_EQ(FacebookManager::userData_IdMain(), c.id);
        EXPECT_EQ(FacebookManager::userData_NameMain(), c.name);
        EXPECT_EQ(FacebookManager::bUserDataLoadedMain(), !c.id.empty());
    }
}

TEST_F(Facebook, OnceOnlyEventsAreSentOncePerDeviceAcrossRuns)
{
    InitAndWait();
    FacebookManager::LogAppEventMain("", nullptr);
    const FbEventParameters parameters{{"level", 7}, {"unit", std::string("Rew_FreeCoins")}};
    FacebookManager::LogAppEventMain("LVL_07", &parameters);
    FacebookManager::LogAppEventUniqueMain("TUT_Start", nullptr);
    FacebookManager::LogAppEventUniqueMain("TUT_Start", nullptr);
    // Opening the same file again drops whatever was held only in memory, so the mark for
    // "TUT_Start" must already have been written to disk.
    KeyValueStore::UseSharedFile((dir / "prefs.json").string()); // the next run
    FacebookManager::LogAppEventUniqueMain("TUT_Start", nullptr);
    FacebookManager::LogAppEventUniqueMain("TUT_End", nullptr);

    // Six events were requested and three are dropped: the one with an empty name and the two
    // repeats of "TUT_Start", one of them after the reopening.
    ASSERT_EQ(sdk.appEvents().size(), 3u);
    EXPECT_EQ(sdk.appEvents()[0].name, "LVL_07");
    EXPECT_EQ(sdk.appEvents()[0].parameters.at("level"), 7);
    EXPECT_EQ(sdk.appEvents()[0].parameters.at("unit"), "Rew_FreeCoins");
    EXPECT_EQ(sdk.appEvents()[1].name, "TUT_Start");
    EXPECT_EQ(sdk.appEvents()[2].name, "TUT_End");
    EXPECT_EQ(KeyValueStore::Shared().GetInt("fb_event_unique_TUT_Start"), 1);
}

// The default comes back for a missing key, an empty value, a value of another type and a null
// dictionary. Nothing is converted: the number 3 asked for as a string gives "d".
TEST(FacebookDicValue, TakesOnlyAPresentValueOfTheRequestedType)
{
    const FbEventParameters dic{{"text", std::string("a")}, {"number", 3}, {"empty", std::any()}};
    EXPECT_EQ(FacebookManager::GetDicValue<std::string>(&dic, "text", "d"), "a");
    EXPECT_EQ(FacebookManager::GetDicValue<std::string>(&dic, "number", "d"), "d");
    EXPECT_EQ(FacebookManager::GetDicValue<int>(&dic, "number", 0), 3);
    EXPECT_EQ(FacebookManager::GetDicValue<int>(&dic, "empty", -1), -1);
    EXPECT_EQ(FacebookManager::GetDicValue<int>(&dic, "missing", -1), -1);
    EXPECT_EQ(FacebookManager::GetDicValue<int>(static_cast<const FbEventParameters*>(nullptr), "number", -1), -1);
}
