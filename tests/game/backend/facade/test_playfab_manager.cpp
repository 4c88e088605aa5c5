/*
 * Tests the static facade that game code calls for logins, account links, player data, the
 * economy, cloud scripts, leaderboards, friends and segments. Most tests pass a facade call to
 * Run, which waits for its callback and hands back the outcome to inspect. Some run against the
 * fixture's local service and check real effects, so their steps build on one another; others
 * point the client at a recording server to check exact request bodies or feed it chosen answers.
 * The rest cover configuration, restarts, transfer failures and calls made after the manager has
 * been destroyed. The session and the service address belong to the backend client, which the
 * manager works through.
 */
#include "game/backend/fixtures/BackendFixture.h"

#include "engine/scene/SceneObject.h"
#include "service/ServiceCrypto.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>

using nlohmann::json;

namespace
{
class PlayFabManagerTest : public BackendFixture
{
protected:
    // Runs one facade call and waits for its single callback.
    template <typename F>
    Outcome Run(F&& i_Call)
    {
        // The callbacks refer to this local, so it must be finished before it is returned by
        // value.
        Outcome outcome;
        i_Call(outcome.OnSuccess(), outcome.OnFail());
        EXPECT_TRUE(Wait(outcome));
        return outcome;
    }
};

// Gives Unix time in seconds, 3600 ahead of now, as the expiry for tokens signed by the tests.
int64_t InAnHour() { return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600; }
}

TEST(PlayFabManagerSetup, InitializeTakesTheTitleIdOfTheBuildFromTheConfiguration)
{
    // The process id in the name keeps test runs that overlap from sharing a directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ks_pfconfig_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "PlayFab");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // an engine reads the file.
    std::ofstream(dir / "PlayFab/PlayFabManagerConfig.json") << R"({"m_DebugTitleId":"DEBUG1","m_LiveTitleId":"LIVE1"})";
    {
        // Each engine lives in its own block, so the first is gone before the second is built with
        // another data directory.
        Engine engine{Engine::Config{nullptr, dir.string()}};
        // True picks the debug title id and false the live one. Initialising again replaces the id
        // in both the manager and the backend client.
        PlayFabManager::InitializeMain(true);
        EXPECT_EQ(PlayFabManager::titleIdMain(), "DEBUG1");
        EXPECT_EQ(BackendClient::titleId(), "DEBUG1");
        PlayFabManager::InitializeMain(false);
        EXPECT_EQ(PlayFabManager::titleIdMain(), "LIVE1");
        EXPECT_EQ(BackendClient::titleId(), "LIVE1");
    }
    {
        // The "empty" directory is never created, so there is no configuration to read and the
        // title id must come out empty instead of failing.
        Engine engine{Engine::Config{nullptr, (dir / "empty").string()}};
        PlayFabManager::InitializeMain(false);
        EXPECT_EQ(PlayFabManager::titleIdMain(), "");
        EXPECT_EQ(BackendClient::titleId(), "");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(PlayFabManagerTest, LoginsStoreTheAccountOnlyWhenTheyWork)
{
    const std::string token = FacebookToken::Sign({"fb-user", "Dee"}, InAnHour(), "facade-secret");
    const std::string appleToken = AppleIdentityToken::Sign("apple-user", InAnHour(), "facade-apple-secret");
    using Login = std::function<void(bool, PlayFabResultCallback, PlayFabErrorCallback)>;
    // Gives the four logins one shape, a create flag and two callbacks, so the same checks run on
    // each. The Apple login uses the same user id in its token and its argument.
    const Login logins[] = {
        [](bool c, auto s, auto f) { PlayFabManager::LoginWithCustomIdMain("guest-id", c, s, f); },
        [](bool c, auto s, auto f) { PlayFabManager::LoginWithAndroidDeviceIdMain("android-id", c, s, f); },
        [&](bool c, auto s, auto f) { PlayFabManager::LoginWithFacebookMain(token, c, s, f); },
        [&](bool c, auto s, auto f) { PlayFabManager::LoginWithIOSDeviceIdMain("apple-user", "", "", appleToken, c, s, f); },
    };
    for (const Login& login : logins)
    {
        // Seeds values that a failed login must leave alone, and clears what the previous login in
        // the loop stored.
        PlayFabManager::SetCurrentUserPlayFabIdMain("before");
        PlayFabManager::SetIsNewUserMain(true);
        // Without the create flag an unknown id is an error, and neither the stored id nor the
        // new-user flag may change.
        Outcome missing = Run([&](auto s, auto f) { login(false, s, f); });
        EXPECT_EQ(missing.code(), 1001);
        EXPECT_EQ(missing.error->errorName, "AccountNotFound");
        EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), "before");
        EXPECT_TRUE(PlayFabManager::isNewUserMain());

        Outcome created = Run([&](auto s, auto f) { login(true, s, f); });
        ASSERT_EQ(created.successes, 1);
        EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), created.result["PlayFabId"]);
        EXPECT_TRUE(PlayFabManager::isNewUserMain());
        EXPECT_TRUE(PlayFabManager::isClientLoggedInMain());
        // The account now exists, so the login works without the create flag, returns the same id
        // and turns the new-user flag off.
        Outcome again = Run([&](auto s, auto f) { login(false, s, f); });
        EXPECT_FALSE(PlayFabManager::isNewUserMain());
        EXPECT_EQ(again.result["PlayFabId"], created.result["PlayFabId"]);
    }
    // Forgetting the credentials ends the session and also clears the stored user id.
    PlayFabManager::ForgetClientCredentialsMain();
    EXPECT_FALSE(PlayFabManager::isClientLoggedInMain());
    EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), "");
}

TEST_F(PlayFabManagerTest, CallsWithoutASessionFailNotAuthenticated)
{
    Outcome outcome = Run([](auto s, auto f) { PlayFabManager::GetUserDataMain(std::nullopt, "", s, f); });
    // Asserted, not just expected, because the lines below dereference the error.
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 1074);
    EXPECT_EQ(outcome.error->errorName, "NotAuthenticated");
    EXPECT_EQ(outcome.error->httpStatus, 401);
    EXPECT_FALSE(outcome.error->message.empty());
    EXPECT_TRUE(outcome.error->details.is_object());
}

TEST_F(PlayFabManagerTest, EveryOperationReachesTheService)
{
    // The friend logs in first so that the second login replaces that session, and the calls below
    // act as "me".
    const std::string friendId = LoginGuest("friend");
    const std::string me = LoginGuest("me");
    const std::string token = FacebookToken::Sign({"fb-me", "Me"}, InAnHour(), "facade-secret");
    // Expects a success, naming the operation and the error if there was none, and returns the
    // result so that a field can be checked in the same line.
    auto ok = [&](const char* i_What, Outcome o) {
        EXPECT_EQ(o.successes, 1) << i_What << ": " << (o.error ? o.error->errorName + " " + o.error->message : "");
        return o.result;
    };

    // Each unlink relies on the link just before it, so the pairs must stay together and in order.
    ok("LinkCustomId", Run([](auto s, auto f) { PlayFabManager::LinkCustomIdMain("me-second", true, s, f); }));
    ok("UnlinkCustomId", Run([](auto s, auto f) { PlayFabManager::UnlinkCustomIdMain("me-second", s, f); }));
    ok("LinkAndroidDeviceId", Run([](auto s, auto f) { PlayFabManager::LinkAndroidDeviceIdMain("and", true, s, f); }));
    ok("UnlinkAndroidDeviceId", Run([](auto s, auto f) { PlayFabManager::UnlinkAndroidDeviceIdMain("and", s, f); }));
    const std::string appleToken = AppleIdentityToken::Sign("apple", InAnHour(), "facade-apple-secret");
    ok("LinkIOSDeviceId", Run([&](auto s, auto f) { PlayFabManager::LinkIOSDeviceIdMain("apple", "", "", appleToken, true, s, f); }));
    ok("UnlinkIOSDeviceId", Run([](auto s, auto f) { PlayFabManager::UnlinkIOSDeviceIdMain("apple", s, f); }));
    ok("LinkFacebookAccount", Run([&](auto s, auto f) { PlayFabManager::LinkFacebookAccountMain(token, true, s, f); }));
    ok("UnlinkFacebookAccount", Run([](auto s, auto f) { PlayFabManager::UnlinkFacebookAccountMain(s, f); }));
    // The account was unlinked one line earlier, so a second unlink has nothing to remove and is
    // refused.
    EXPECT_EQ(Run([](auto s, auto f) { PlayFabManager::UnlinkFacebookAccountMain(s, f); }).code(), 1014);

    EXPECT_TRUE(ok("GetTitleData", Run([](auto s, auto f) { PlayFabManager::GetTitleDataMain(std::nullopt, s, f); }))["Data"].contains("CloudScriptConfig"));
    ok("UpdateUserTitleDisplayName", Run([](auto s, auto f) { PlayFabManager::UpdateUserTitleDisplayNameMain("Marksman", s, f); }));
    ok("SetUserData", Run([](auto s, auto f) { PlayFabManager::SetUserDataMain({{"weapons", "[]"}}, s, f); }));
    // Reads back what SetUserData stored: the value is the text "[]", not an empty array.
    EXPECT_EQ(ok("GetUserData", Run([](auto s, auto f) { PlayFabManager::GetUserDataMain(std::vector<std::string>{"weapons"}, "", s, f); }))["Data"]["weapons"]["Value"], "[]");
    ok("UpdatePlayerStatistics", Run([](auto s, auto f) {
        PlayFabManager::UpdatePlayerStatisticsMain(std::vector<PlayFabStatistic>{{"level", 4}, {"matchWon", 2, 0u}}, s, f);
    }));
    ok("UpdatePlayerStatistics", Run([](auto s, auto f) { PlayFabManager::UpdatePlayerStatisticsMain(std::vector<StatisticUpdate>{{"xpPoint", 90}}, s, f); }));
    // Three names were written by the two updates: level, matchWon and xpPoint.
    EXPECT_EQ(ok("GetPlayerStatistics", Run([](auto s, auto f) { PlayFabManager::GetPlayerStatisticsMain(std::nullopt, s, f); }))["Statistics"].size(), 3u);

    EXPECT_EQ(ok("GetCatalogItems", Run([](auto s, auto f) { PlayFabManager::GetCatalogItemsMain(std::nullopt, s, f); }))["Catalog"].size(), 3u);
    EXPECT_EQ(ok("GetStoreItems", Run([](auto s, auto f) { PlayFabManager::GetStoreItemsMain(std::nullopt, "Main", s, f); }))["StoreId"], "Main");
    // The pack has to be bought first: it brings the box and the key that the next call uses.
    const json items = ok("PurchaseItem", Run([](auto s, auto f) { PlayFabManager::PurchaseItemMain("starter_pack", "02", 2, "Main", "Main", s, f); }))["Items"];
    ok("UnlockContainerItem", Run([](auto s, auto f) { PlayFabManager::UnlockContainerItemMain("Main", "supply_box", s, f); }));
    // The first key went into opening the box, so another is bought to have something to consume.
    const json key = ok("PurchaseItem", Run([](auto s, auto f) { PlayFabManager::PurchaseItemMain("crate_key", "02", 1, "", std::nullopt, s, f); }))["Items"][0];
    ok("ConsumeItem", Run([&](auto s, auto f) { PlayFabManager::ConsumeItemMain(key["ItemInstanceId"], 1, s, f); }));
    // 500 at the start, 50 from the pack, 150 from the box and the 10 added here make 710.
    EXPECT_EQ(ok("AddUserVirtualCurrency", Run([](auto s, auto f) { PlayFabManager::AddUserVirtualCurrencyMain("01", 10, s, f); }))["Balance"], 710);
    EXPECT_EQ(ok("SubtractUserVirtualCurrency", Run([](auto s, auto f) { PlayFabManager::SubtractUserVirtualCurrencyMain("01", 10, s, f); }))["Balance"], 700);
    const json inventory = ok("GetUserInventory", Run([](auto s, auto f) { PlayFabManager::GetUserInventoryMain(s, f); }));
    // 5 bucks less 2 for the pack and 1 for the second key leaves 2.
    EXPECT_EQ(inventory["VirtualCurrency"]["02"], 2);
    // The pack is what remains, since the box was opened and both keys were used.
    EXPECT_EQ(inventory["Inventory"].size(), 1u);

    const json echoed = ok("ExecuteCloudScript", Run([](auto s, auto f) {
        PlayFabManager::ExecuteCloudScriptMain("echo", json{{"a", "1"}}, CloudScriptRevision::Live, 0, s, f);
    }));
    EXPECT_EQ(echoed["FunctionResult"], json({{"caller", me}, {"parameters", {{"a", "1"}}}}));
    // A script that fails while running still counts as a successful call, with its error inside
    // the result. A function name that does not exist fails the call itself.
    const json failed = ok("ExecuteCloudScript", Run([](auto s, auto f) {
        PlayFabManager::ExecuteCloudScriptMain("fail", json::object(), CloudScriptRevision::Latest, 0, s, f);
    }));
    EXPECT_EQ(failed["Error"]["Message"], "broken");
    EXPECT_EQ(Run([](auto s, auto f) { PlayFabManager::ExecuteCloudScriptMain("nothing", json::object(), CloudScriptRevision::Live, 0, s, f); }).code(), 1018);

    // Depends on the level statistic set above; the friend has none, which is also why the list
    // around the player has one entry.
    EXPECT_EQ(ok("GetLeaderboard", Run([](auto s, auto f) { PlayFabManager::GetLeaderboardMain("level", 0, 10, s, f); }))["Leaderboard"][0]["PlayFabId"], me);
    EXPECT_EQ(ok("GetLeaderboardAroundPlayer", Run([](auto s, auto f) { PlayFabManager::GetLeaderboardAroundPlayerMain("level", "", 5, s, f); }))["Leaderboard"].size(), 1u);
    ok("AddFriend", Run([&](auto s, auto f) { PlayFabManager::AddFriendMain(friendId, s, f); }));
    EXPECT_EQ(ok("GetFriendsList", Run([](auto s, auto f) { PlayFabManager::GetFriendsListMain(std::nullopt, s, f); }))["Friends"][0]["FriendPlayFabId"], friendId);
    ok("RemoveFriend", Run([&](auto s, auto f) { PlayFabManager::RemoveFriendMain(friendId, s, f); }));
    EXPECT_TRUE(ok("GetTime", Run([](auto s, auto f) { PlayFabManager::GetTimeMain(s, f); }))["Time"].is_string());

    // The segment checks below read the list stored by this download and send nothing themselves,
    // so it must come first.
    ok("GetPlayerSegments", Run([](auto s, auto f) { PlayFabManager::GetPlayerSegmentsMain(s, f); }));
    EXPECT_TRUE(PlayFabManager::IsInSegmentByNameMain("Spenders"));
    EXPECT_EQ(PlayFabManager::playerSegmentCountMain(), 2);
}

TEST_F(PlayFabManagerTest, RequestsCarryExactlyTheFieldsTheirArgumentsGive)
{
    RecordingServer recorder;
    // The same answer serves all seven calls. Its fields matter for the login, which takes the
    // ticket T1 from it.
    recorder.SetAnswer(R"({"code":200,"status":"OK","data":{"PlayFabId":"ABC","SessionTicket":"T1","NewlyCreated":false}})");
    BackendClient::SetServiceAddress(recorder.address());
    Run([](auto s, auto f) { PlayFabManager::LoginWithCustomIdMain("", false, s, f); });
    Run([](auto s, auto f) { PlayFabManager::ExecuteCloudScriptMain("f", json::object(), CloudScriptRevision::Latest, 7, s, f); });
    // A revision value outside the enum and a null parameter are both left out of the body, while
    // the revision number is still sent.
    Run([](auto s, auto f) { PlayFabManager::ExecuteCloudScriptMain("f", nullptr, static_cast<CloudScriptRevision>(3), 7, s, f); });
    // An empty store id and an absent one give the same request, without the StoreId field.
    Run([](auto s, auto f) { PlayFabManager::PurchaseItemMain("i", "01", 5, "Main", "", s, f); });
    Run([](auto s, auto f) { PlayFabManager::PurchaseItemMain("i", "01", 5, "Main", std::nullopt, s, f); });
    // Absent statistics are sent as an empty array, so the field is still there.
    Run([](auto s, auto f) { PlayFabManager::UpdatePlayerStatisticsMain(std::optional<std::vector<PlayFabStatistic>>(), s, f); });
    // Absent keys are left out, but the empty player id is sent as it is, unlike the empty store
    // id above.
    Run([](auto s, auto f) { PlayFabManager::GetUserDataMain(std::nullopt, "", s, f); });

    const std::vector<RecordingServer::Request> sent = recorder.requests();
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0].operation, "LoginWithCustomID");
    EXPECT_EQ(sent[0].body, json({{"CustomId", ""}, {"CreateAccount", false}, {"TitleId", "KESTRUNE"}}));
    EXPECT_EQ(sent[0].ticket, "");
    EXPECT_EQ(sent[1].body, json({{"FunctionName", "f"}, {"FunctionParameter", json::object()}, {"RevisionSelection", "Latest"}, {"SpecificRevision", 7}}));
    EXPECT_EQ(sent[2].body, json({{"FunctionName", "f"}, {"SpecificRevision", 7}}));
    EXPECT_FALSE(sent[3].body.contains("StoreId"));
    EXPECT_FALSE(sent[4].body.contains("StoreId"));
    EXPECT_EQ(sent[5].body, json({{"Statistics", json::array()}}));
    EXPECT_EQ(sent[6].body, json({{"PlayFabId", ""}}));
    // Starts at 1 because the login itself goes out before there is a ticket.
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].ticket, "T1") << i;
}

TEST_F(PlayFabManagerTest, SegmentsAreReplacedByEachDownloadAndEmptiedByARestart)
{
    RecordingServer recorder;
    BackendClient::SetServiceAddress(recorder.address());
    recorder.SetAnswer(R"({"code":200,"status":"OK","data":{"Segments":[{"Id":"s1","Name":"All Players"},null,{"Id":"s3","Name":"Spenders"}]}})");
    Outcome first = Run([](auto s, auto f) { PlayFabManager::GetPlayerSegmentsMain(s, f); });
    // The caller gets the raw answer with all three entries, while the stored list skips the null
    // and holds two.
    EXPECT_EQ(first.result["Segments"].size(), 3u);
    EXPECT_EQ(PlayFabManager::playerSegmentCountMain(), 2);
    EXPECT_TRUE(PlayFabManager::IsInSegmentByIdMain("s3"));
    EXPECT_TRUE(PlayFabManager::IsInSegmentByNameMain("Spenders"));
    // Names are matched with their case.
    EXPECT_FALSE(PlayFabManager::IsInSegmentByNameMain("spenders"));
    // The skipped null leaves no gap, so the third entry of the answer is at index 1. Indexes past
    // the end or below zero give null.
    ASSERT_NE(PlayFabManager::GetPlayerSegmentMain(1), nullptr);
    EXPECT_EQ(PlayFabManager::GetPlayerSegmentMain(1)->segmentName(), "Spenders");
    EXPECT_EQ(PlayFabManager::GetPlayerSegmentMain(2), nullptr);
    EXPECT_EQ(PlayFabManager::GetPlayerSegmentMain(-1), nullptr);

    recorder.SetAnswer(R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,"errorMessage":"no","errorDetails":{}})");
    EXPECT_EQ(Run([](auto s, auto f) { PlayFabManager::GetPlayerSegmentsMain(s, f); }).code(), 1000);
    EXPECT_EQ(PlayFabManager::playerSegmentCountMain(), 2);
    // A segment of the wrong kind fails the answer, as a failed call does: the list stays.
    for (const char* segments : {R"({"Id":"s4","Name":7})", R"({"Id":4,"Name":"Whales"})", R"("s4")"})
    {
        recorder.SetAnswer(std::string(R"({"code":200,"status":"OK","data":{"Segments":[{"Id":"s1","Name":"All Players"},)") + segments + "]}}");
        EXPECT_EQ(Run([](auto s, auto f) { PlayFabManager::GetPlayerSegmentsMain(s, f); }).code(), BackendError::kMalformedAnswer) << segments;
        EXPECT_EQ(PlayFabManager::playerSegmentCountMain(), 2) << segments;
    }
    // An object where the array belongs is malformed too, even though its contents look like a
    // segment.
    recorder.SetAnswer(R"({"code":200,"status":"OK","data":{"Segments":{"Id":"s1"}}})");
    EXPECT_EQ(Run([](auto s, auto f) { PlayFabManager::GetPlayerSegmentsMain(s, f); }).code(), BackendError::kMalformedAnswer);

    PlayFabManager::RestartMain();
    EXPECT_FALSE(PlayFabManager::IsInSegmentByNameMain("Spenders"));
    EXPECT_EQ(PlayFabManager::playerSegmentCountMain(), 0);
    // A restart empties the segments but keeps the configured title id.
    EXPECT_EQ(PlayFabManager::titleIdMain(), "KESTRUNE");

    recorder.SetAnswer(R"({"code":200,"status":"OK","data":{}})");
    Run([](auto s, auto f) { PlayFabManager::GetPlayerSegmentsMain(s, f); });
    EXPECT_EQ(PlayFabManager::playerSegmentCountMain(), 0);
}

TEST_F(PlayFabManagerTest, ARestartCutsOffEveryRequestInFlight)
{
    Outcome login;
    // Neither call is waited for, so both are still in flight when the restart comes.
    PlayFabManager::LoginWithCustomIdMain("cut-off", true, login.OnSuccess(), login.OnFail());
    Outcome time;
    PlayFabManager::GetTimeMain(time.OnSuccess(), time.OnFail());
    PlayFabManager::RestartMain();
    EXPECT_EQ(BackendClient::transfersInFlight(), 0u);
    Outcome after;
    PlayFabManager::GetTitleDataMain(std::nullopt, after.OnSuccess(), after.OnFail());
    // A request made after the restart is still answered, and the error shows that the session is
    // gone.
    ASSERT_TRUE(Wait(after));
    EXPECT_EQ(after.code(), 1074);
    // Runs 30 frames of 1/60 second, half a second of engine time, to let a late answer show
    // itself. Requests that were cut off call neither of their callbacks.
    m_Engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(login.done());
    EXPECT_FALSE(time.done());
    EXPECT_FALSE(PlayFabManager::isClientLoggedInMain());
    // The login that was cut off must not store its account afterwards.
    EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), "");
}

TEST_F(PlayFabManagerTest, TransferFailuresBecomeClientErrors)
{
    // A listening socket that never accepts: the request goes out and no answer comes.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads it back for the
    // service address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections into the backlog without an accept, so the client connects
    // and then waits until its own timeout of 0.3 seconds.
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t length = sizeof address;
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    BackendClient::SetServiceAddress("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    BackendClient::SetTimeoutSeconds(0.3);
    Outcome timedOut = Run([](auto s, auto f) { PlayFabManager::GetTimeMain(s, f); });
    EXPECT_EQ(timedOut.code(), BackendError::kRequestTimeout);
    EXPECT_EQ(timedOut.error->errorName, "RequestTimeout");
    // No HTTP answer arrived, so there is no status to report.
    EXPECT_EQ(timedOut.error->httpStatus, 0);
    close(silent);

    // The closed port now refuses connections.
    Outcome refused = Run([](auto s, auto f) { PlayFabManager::GetTimeMain(s, f); });
    EXPECT_EQ(refused.code(), BackendError::kConnectionError);

    RecordingServer recorder;
    BackendClient::SetServiceAddress(recorder.address());
    // Text that is not JSON, a success without data, a bare code without the other fields, and an
    // array instead of an object all become the same malformed-answer error.
    for (const char* answer : {"not json", R"({"code":200,"status":"OK"})", R"({"code":500})", "[]"})
    {
        recorder.SetAnswer(answer);
        EXPECT_EQ(Run([](auto s, auto f) { PlayFabManager::GetTimeMain(s, f); }).code(), BackendError::kMalformedAnswer) << answer;
    }
}

TEST_F(PlayFabManagerTest, TwinsWithoutTheServiceFailAtOnceWithNoError)
{
    // Logs in first, so the backend client holds a session that outlives the manager and can be
    // checked at the end.
    LoginGuest("someone");
    Object::Destroy(PlayFabManager::Instance()->gameObject());
    // A frame is run after the destroy, and the assertion makes sure the manager is really gone
    // before the calls below.
    m_Engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(PlayFabManager::IsQuitting());

    Outcome outcome;
    PlayFabManager::LoginWithCustomIdMain("x", true, outcome.OnSuccess(), outcome.OnFail());
    // Checked without waiting: the failure is reported inside the call, with no error object to
    // read.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(outcome.errorWasAbsent);
    PlayFabManager::GetTimeMain(nullptr, nullptr); // absent callbacks are simply not called
    // The getters fall back to empty values, although the login above had succeeded.
    EXPECT_EQ(PlayFabManager::titleIdMain(), "");
    EXPECT_EQ(PlayFabManager::currentUserPlayFabIdMain(), "");
    EXPECT_FALSE(PlayFabManager::isClientLoggedInMain());
    EXPECT_FALSE(PlayFabManager::IsInSegmentByNameMain("All Players"));
    EXPECT_EQ(PlayFabManager::GetPlayerSegmentMain(0), nullptr);
    PlayFabManager::RestartMain();
    // Without a manager the restart does nothing, so the session in the backend client is still
    // there.
    EXPECT_TRUE(BackendClient::IsClientLoggedIn()); // nothing ran
    m_Engine.RunFrames(5, 1.0f / 60.0f);
    // The extra frames would reveal a second, delayed callback; the count must stay at 1.
    EXPECT_EQ(outcome.failures, 1);
}
