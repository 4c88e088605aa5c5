/*
 * Checks how the mobile game services connect, report achievements and schedule notifications,
 * against a platform singleton whose script fields decide its answers and whose accessors show
 * what reached it. Most tests go through the static MobileGameServices calls, where InitializeMain
 * has to run before a module can be fetched; the failure test drives a provider directly.
 * Connection answers arrive while engine frames run, so the tests step the engine between a
 * request and its expectation. What the platform holds is kept in the shared key-value store,
 * which the fixture points at a temporary file.
 */
#include "engine/core/Log.h"
#include "game/presentation/gameservices/Android_ProviderImpl.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/gameservices/GameServicesPlatform.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{
class GameServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run side by side from writing to
        // one file.
        m_StoreFile = (std::filesystem::temp_directory_path() / ("ks_mgs_" + std::to_string(::getpid()) + ".json")).string();
        std::filesystem::remove(m_StoreFile);
        // The store has to be switched before the platform is reset, because after a reset the
        // platform takes its content from the store; the other way round it could pick up another
        // file's notifications.
        KeyValueStore::UseSharedFile(m_StoreFile);
        GameServicesPlatform::Get().Reset();
        // With an offset of 60 minutes the clock's 12:00 is 13:00 local time, so a schedule that
        // forgot the offset would come out an hour early.
        clock.SetLocalOffsetMinutes(60);
    }
    void TearDown() override { std::filesystem::remove(m_StoreFile); }
    std::string m_StoreFile;
    GameServicesPlatform& platform = GameServicesPlatform::Get();
    // Declared before the engine, which is built with its address; members are constructed in
    // declaration order.
    ManualClock clock{DateTime::FromCivil(2026, 6, 1, 12, 0, 0)};
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(GameServices, ConnectsOncePerRunAndLaterCallersGetTheAnswerAtOnce)
{
    EXPECT_EQ(MobileGameServices::GetModuleMain<MGSAchievementModule>(), nullptr) << "nothing before initialisation";
    MobileGameServices::InitializeMain();
    ASSERT_NE(MobileGameServices::GetModuleMain<MGSAchievementModule>(), nullptr);

    std::vector<bool> answers;
    // Neither request has seen a frame yet, so both callbacks depend on the same sign-in attempt,
    // which the request count below confirms.
    MobileGameServices::ConnectMain([&](bool i_Ok) { answers.push_back(i_Ok); });
    MobileGameServices::ConnectMain([&](bool i_Ok) { answers.push_back(i_Ok); }); // while the first runs
    engine.RunFrames(3, 0.016f);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(MobileGameServices::isConnectedMain());
    EXPECT_TRUE(platform.playGamesActive());

    // No frame runs between this call and the size check, so only a callback invoked synchronously
    // can bring the count to three.
    MobileGameServices::ConnectMain([&](bool i_Ok) { answers.push_back(i_Ok); });
    EXPECT_EQ(answers.size(), 3u) << "answered inside the call";
    EXPECT_EQ(platform.signInRequests(), 1) << "one attempt per run";
}

TEST_F(GameServices, FailedStartOrRefusedSignInLeavesTheServicesDisconnected)
{
    struct Case
    {
        bool startSucceeds;
        bool signIn;
        bool errorLogged;
    };
    // Each case breaks one thing only: in the first the sign-in would succeed but the start fails,
    // in the second the start succeeds but the player is refused. Only the failed start is
    // expected to log an error, as a refusal is an ordinary answer.
    for (const Case c : {Case{false, true, true}, Case{true, false, false}})
    {
        GameServicesPlatform::Get().Reset();
        platform.script.servicesStartSucceeds = c.startSucceeds;
        platform.script.signInAnswer = c.signIn;
        Android_ProviderImpl provider;
        // One capture per case, so the message logged by the first case cannot satisfy or spoil
        // the check in the second.
        LogCapture capture;
        std::vector<bool> answers;
        provider.Connect([&](bool i_Ok) { answers.push_back(i_Ok); });
        engine.RunFrames(3, 0.016f);
        EXPECT_EQ(answers, (std::vector<bool>{false}));
        EXPECT_FALSE(provider.isConnected());
        EXPECT_EQ(capture.Contains("services unavailable"), c.errorLogged);
        // A failure is remembered like a success: the second caller gets false without a further
        // frame.
        provider.Connect([&](bool i_Ok) { answers.push_back(i_Ok); });
        EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    }
}

TEST_F(GameServices, AchievementsReportOnceBetweenRestarts)
{
    MobileGameServices::InitializeMain();
    auto* achievements = MobileGameServices::GetModuleMain<MGSAchievementModule>();
    int answered = 0;
    achievements->UnlockAchievement("ach_first_win", [&](bool) { ++answered; });
    // The repeated id is dropped before it reaches the platform, and its callback is not called
    // either, which is why the counter stays at 1.
    achievements->UnlockAchievement("ach_first_win", [&](bool) { ++answered; });
    engine.Step(0.016f);
    EXPECT_EQ(platform.reportedAchievements().size(), 1u);
    EXPECT_EQ(answered, 1);
    // The restart forgets which ids were reported, so the same id goes out again and the
    // platform's list grows to 2. The module pointer fetched earlier is still used afterwards, so
    // a restart must not replace the module.
    MobileGameServices::RestartMain();
    achievements->UnlockAchievement("ach_first_win");
    EXPECT_EQ(platform.reportedAchievements().size(), 2u);
    achievements->ShowAchievementUI();
    EXPECT_EQ(platform.achievementScreensShown(), 1);
}

TEST_F(GameServices, NotificationsAreScheduledOnTheMainChannelAndCancelled)
{
    MobileGameServices::InitializeMain();
    EXPECT_EQ(platform.channels().at("channel_id").group, "Main");
    EXPECT_EQ(platform.channelGroups().at("Main"), "Main notifications");

    auto* notifications = MobileGameServices::GetModuleMain<MGSNotificationModule>();
    std::optional<MGSNotificationScheduleResult> result;
    // The delay is in seconds: 12:00 plus the 60-minute offset is 13:00 local, and 3600 seconds
    // more give 14:00.
    notifications->ScheduleNotification("Free coins", "Your coins are ready", 3600,
                                        [&](const std::optional<MGSNotificationScheduleResult>& r) { result = r; });
    ASSERT_TRUE(result && result->isSucceeded());
    // Taken by value, since the reset below reloads the platform's notifications and the old time
    // is compared with the reloaded one.
    const GameServicesPlatform::Notification scheduled = platform.notifications().at(result->notificationId());
    EXPECT_EQ(scheduled.fireTimeLocal, DateTime::FromCivil(2026, 6, 1, 14, 0, 0)) << "local time (UTC+1) plus an hour";
    EXPECT_EQ(scheduled.channel, "channel_id");
    platform.Reset(); // a new launch reads what the store kept
    ASSERT_EQ(platform.notifications().size(), 1u);
    EXPECT_EQ(platform.notifications().at(result->notificationId()).fireTimeLocal, scheduled.fireTimeLocal);
    notifications->CancelNotification(result->notificationId());
    EXPECT_TRUE(platform.notifications().empty());

    // A module that was never initialised still answers its callback. The result variable holds
    // the earlier success at this point, so the failure flag and the id 0 are what prove the new
    // answer arrived.
    MGSNotificationModule uninitialised;
    uninitialised.ScheduleNotification("t", "m", 5, [&](const std::optional<MGSNotificationScheduleResult>& r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isFailure());
    EXPECT_EQ(result->notificationId(), 0);
}

TEST_F(GameServices, StoredNotificationsOfAnotherShapeAreDroppedNotFatal)
{
    // Two of the entries survive. Id 1 has a number for a title and text for its ticks, so these
    // fall back to "" and 0; id 3 is read whole. An id given as text, the largest 32-bit id, a
    // bare string and a null are dropped.
    KeyValueStore::Shared().SetString("GameServices_Notifications",
                                      R"([{"id":1,"title":2,"text":"t","channel":"c","fireTicks":"soon"},)"
                                      R"({"id":"2"},{"id":3,"title":"kept","text":"t","channel":"c","fireTicks":5},)"
                                      R"({"id":2147483647},"text",null])");
    // The same tolerance applies to achievements: the number and the object are skipped and the
    // one string remains.
    KeyValueStore::Shared().SetString("GameServices_Achievements", R"([1,{"a":2},"ach_kept"])");
    // The store was filled after the fixture's reset, so the platform must read it no earlier than
    // this access.
    const auto& stored = platform.notifications();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(1).title, "");
    EXPECT_EQ(stored.at(1).fireTimeLocal.ticks, 0);
    EXPECT_EQ(stored.at(3).title, "kept");
    EXPECT_EQ(stored.at(3).fireTimeLocal.ticks, 5);
    EXPECT_EQ(platform.reportedAchievements(), std::vector<std::string>{"ach_kept"});
}
