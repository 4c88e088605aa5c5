/*
 * Checks the flags and counters the game keeps in its device settings: notification questions,
 * instruction screens, the rating prompt and scheduled notification ids. The utility classes are
 * called statically and work with string keys in GameSettings, so the tests set keys directly,
 * call a utility and read back its answer or the stored number. The tutorial check differs, as it
 * depends on the achievements in the player data. Each test has its own settings file, chosen
 * before GameSettings starts.
 */
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/presentation/gameservices/MobileGameServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using Kestrune::AchievementState;

namespace
{
class DeviceFlags : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is chosen before GameSettings is initialised, so the settings belong to this
        // test's folder from the start.
        KeyValueStore::UseSharedFile(m_File);
        GameSettings::InitializeMain();
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // The process id and test name keep tests that run side by side out of each other's settings.
    // m_File is built from m_Dir, so it must stay declared after it.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_flags_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string m_File = (m_Dir / "prefs.json").string();
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
};
}

TEST_F(DeviceFlags, StartUpDefaultsAndTheNotificationQuestion)
{
    // Written before Init to show that Init fills in only missing keys.
    GameSettings::SetIntMain("freeForPush", 7);
    ksNotificationUtils::Init();
    ksRateAppUtils::Init();
    EXPECT_EQ(GameSettings::GetIntMain("isRegisteredForPush"), 1);
    EXPECT_EQ(GameSettings::GetIntMain("freeForPush"), 7) << "an existing value stays";
    EXPECT_TRUE(GameSettings::HasIntKeyMain("posticipatePushMessage"));
    EXPECT_TRUE(GameSettings::HasIntKeyMain("tournamentForPush"));
    EXPECT_EQ(ksRateAppUtils::winThreshold(), 5);
    EXPECT_TRUE(GameSettings::HasIntKeyMain("winPopUp"));
    EXPECT_FALSE(GameSettings::HasIntKeyMain("showRatePopUp"));
    EXPECT_FALSE(ksNotificationUtils::showNotificationQuestion()) << "allowed by default";

    // Refused, and the question seen once: it returns at every 50th close and 20th exit.
    ksNotificationUtils::SetNotificationEnabled(false);
    // Until the question has been marked as seen, the counter does not matter.
    EXPECT_TRUE(ksNotificationUtils::showNotificationQuestionForFreeCoins()) << "not seen yet";
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(true);
    // From 48, the 53 calls below count from 49 to 101 and so pass two multiples of 50.
    ksNotificationUtils::SetFreeCoinView(48);
    ksNotificationUtils::SetTournamentView(1);
    std::vector<int> freeCoinQuestions;
    for (int i = 0; i < 53; ++i)
    {
        ksNotificationUtils::FreeCoinView();
        if (ksNotificationUtils::showNotificationQuestionForFreeCoins())
            freeCoinQuestions.push_back(ksNotificationUtils::freeCoinView());
    }
    EXPECT_EQ(freeCoinQuestions, (std::vector<int>{50, 100}));
    // The tournament counter stands at 1, which is not a multiple of 20.
    EXPECT_FALSE(ksNotificationUtils::showNotificationQuestionForTournament());
    // One view short of the multiple, so the next call brings the counter to 20.
    ksNotificationUtils::SetTournamentView(19);
    ksNotificationUtils::TournamentView();
    EXPECT_TRUE(ksNotificationUtils::showNotificationQuestionForTournament());
    // The free coin counter is at 101, so this answer rests on the tournament counter alone.
    EXPECT_TRUE(ksNotificationUtils::showNotificationQuestion()) << "either counter at its multiple";
}

TEST_F(DeviceFlags, InstructionFlagsAreStoredInvertedAndPreparedPerUser)
{
    EXPECT_TRUE(ksPlayerUtils::showTournamentInstructions()) << "a missing key means show";
    EXPECT_FALSE(ksPlayerUtils::CheckShowTournamentInstructions());
    // In these keys 0 means not yet seen. The 2 tests a number the setters are not shown to write
    // here.
    GameSettings::SetIntMain("FirstTimeTournament", 0);
    GameSettings::SetIntMain("isFirstTraining", 2);
    // With false, keys that exist keep their numbers, and a missing one such as FirstTimeMainMenu
    // becomes 1, which counts as seen.
    ksPlayerUtils::SetupUser(false);
    EXPECT_TRUE(ksPlayerUtils::showTournamentInstructions()) << "never acknowledged on this device";
    EXPECT_FALSE(ksPlayerUtils::showTrainingInstructions()) << "any number but 0 is seen";
    EXPECT_EQ(GameSettings::GetIntMain("isFirstTraining"), 2);
    EXPECT_EQ(GameSettings::GetIntMain("FirstTimeMainMenu"), 1);
    EXPECT_FALSE(ksPlayerUtils::showEndMatchInstructions());

    // With true, all four keys go to 0, even the 2 that was kept above, so the instructions count
    // as unseen again.
    ksPlayerUtils::SetupUser(true);
    for (const char* key : {"FirstTimeMainMenu", "FirstTimeTournament", "isFirstTraining", "hasAlreadyWon"})
        EXPECT_EQ(GameSettings::GetIntMain(key), 0) << key;
    // The flag is stored inverted: "do not show" is written as 1.
    ksPlayerUtils::SetShowMainMenuInstructions(false);
    EXPECT_EQ(GameSettings::GetIntMain("FirstTimeMainMenu"), 1);

    EXPECT_FALSE(ksPlayerUtils::showGuestAlert());
    // Unlike the instruction flags, this one is not inverted, and a missing key reads as false.
    ksPlayerUtils::SetShowGuestAlert(true);
    EXPECT_EQ(GameSettings::GetIntMain("ShowGuestAlert"), 1) << "stored as it reads";
    EXPECT_TRUE(ksPlayerUtils::showGuestAlert());
}

TEST_F(DeviceFlags, RateTheAppCountersAndThreshold)
{
    ksRateAppUtils::Init();
    // Five wins bring the counter up to the starting threshold of 5.
    for (int i = 0; i < 5; ++i)
        ksRateAppUtils::RegisterWin();
    EXPECT_GE(ksRateAppUtils::winCount(), ksRateAppUtils::winThreshold());
    ksRateAppUtils::ResetWins();
    EXPECT_EQ(ksRateAppUtils::winCount(), 0);
    ksRateAppUtils::IncWinThreshold(10);
    EXPECT_EQ(ksRateAppUtils::winThreshold(), 15);
    ksRateAppUtils::SetWinThreshold(5);
    // 5 - 10 would give -5, which is raised to 1.
    ksRateAppUtils::IncWinThreshold(-10);
    EXPECT_EQ(ksRateAppUtils::winThreshold(), 1) << "never below 1";
    ksRateAppUtils::SetWinThreshold(INT32_MAX - 5);
    // The sum would be 25 above the largest int32_t, so it has to be limited before it can
    // overflow.
    ksRateAppUtils::IncWinThreshold(30);
    EXPECT_EQ(ksRateAppUtils::winThreshold(), INT32_MAX) << "held at the top instead of wrapping";
    ksRateAppUtils::SetAlreadyVoted(true);
    EXPECT_EQ(GameSettings::GetIntMain("showRatePopUp"), 1);
}

TEST_F(DeviceFlags, TutorialCompletedOnlyPastLocked)
{
    // Has to come before ksPlayFabManager is initialised, while there is no player data to ask.
    EXPECT_FALSE(ksPlayerUtils::HasCompletedTutorial()) << "no player data";
    ksPlayFabManager::InitializeMain();
    ksPlayFabPlayerData& data = *ksPlayFabManager::playerDataMain();
    EXPECT_TRUE(ksPlayerUtils::IsFirstAccess()) << "no record";
    // Completed means a state above 0, not merely different from 0, which is why -1 gives false.
    const std::vector<std::pair<const char*, bool>> states = {{"0", false}, {"1", true}, {"2", true}, {"-1", false}};
    for (const auto& [stored, completed] : states)
    {
        // Each parse gives the same achievement a new state, so the cases can share one data
        // object.
        data.ParseAchievements(std::string(R"([{"id":"Ach029","state":")") + stored + "\"}]");
        EXPECT_EQ(ksPlayerUtils::HasCompletedTutorial(), completed) << "stored state " << stored;
    }
}

TEST_F(DeviceFlags, NotificationIdsAreKeptOnlyWhileScheduled)
{
    MobileGameServices::InitializeMain();
    ksNotificationUtils::SetNotificationEnabled(false);
    ksNotificationUtils::RescheduleNotification(ksNotificationUtils::s_FreeCoinNotificationIdKey, "t", "m", 60);
    // Frames run before the key is looked up, so work done over the next frames can still store an
    // id.
    m_Engine.RunFrames(3, 0.1f);
    EXPECT_FALSE(GameSettings::HasIntKeyMain("notification_freecoin_id")) << "nothing while refused";

    ksNotificationUtils::SetNotificationEnabled(true);
    ksNotificationUtils::RescheduleNotification(ksNotificationUtils::s_FreeCoinNotificationIdKey, "t", "m", 60);
    m_Engine.RunFrames(3, 0.1f);
    int32_t first = 0;
    ASSERT_TRUE(GameSettings::TryGetIntMain("notification_freecoin_id", first));
    // Rescheduling under the same key must leave a different id behind, which is why both ids are
    // read and compared.
    ksNotificationUtils::RescheduleNotification(ksNotificationUtils::s_FreeCoinNotificationIdKey, "t", "m", 60);
    m_Engine.RunFrames(3, 0.1f);
    int32_t second = 0;
    ASSERT_TRUE(GameSettings::TryGetIntMain("notification_freecoin_id", second));
    EXPECT_NE(first, second) << "the earlier one was cancelled and replaced";

    // Cancelling also removes the stored id, so no key is left pointing to a cancelled
    // notification.
    ksNotificationUtils::CancelNotificationByKey(ksNotificationUtils::s_FreeCoinNotificationIdKey);
    EXPECT_FALSE(GameSettings::HasIntKeyMain("notification_freecoin_id"));
    // The number passed in ends the key, so each value gets its own stored id.
    EXPECT_EQ(ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(3), "notification_premiumtournament_ended_id_3");
}
