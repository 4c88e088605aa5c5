/*
 * Runs the load for a freshly created account against the fixture's service and checks what it
 * leaves behind: balances, reported events, timers and the dialog shown on failure. A guest is
 * logged in first, then Load starts the routine and drives frames until it ends. Faults given to
 * the proxy beforehand turn single requests into failures, and later loads in the same session
 * show whether it recovers.
 */
#include "game/session/fixtures/LoadFixture.h"

#include "game/gamedata/constants/AchievementState.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/session/dataload/ksNewPlayerLoad.h"

using nlohmann::json;

namespace
{
class NewPlayerLoad : public LoadFixture
{
protected:
    struct Run
    {
        int successes = 0;
        int failures = 0;
        std::string title;
        bool allowRetry = false;
    };
    Run Load()
    {
        Run run;
        ksLoadDataContext context;
        context.m_LoadingPanel = m_Panel;
        // The callbacks write into the local run by reference, so Load must not return while the
        // routine can still call them.
        m_Runner->StartCoroutine(ksNewPlayerLoad::LoadData_Routine(context, [&run] { ++run.successes; },
                                                                    [&run](const std::string& i_Title, const std::string&, bool i_Retry) {
                                                                        ++run.failures;
                                                                        run.title = i_Title;
                                                                        run.allowRetry = i_Retry;
                                                                    }));
        EXPECT_TRUE(WaitFrames([&] { return run.successes + run.failures > 0; }, 20000));
        // A few frames after the first ending give a wrong second one the chance to show up in the
        // count below.
        m_Engine.RunFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(run.successes + run.failures, 1);
        return run;
    }
    // The event list mixes kinds; an event without a "type" reads as empty and is passed over.
    std::vector<json> ResourceEvents() const
    {
        std::vector<json> events;
        for (const json& event : AnalyticsSdk::Get().events())
            if (event.value("type", "") == "resource")
                events.push_back(event);
        return events;
    }
};
}

TEST_F(NewPlayerLoad, TheNewAccountsDataArrivesWithItsStartingBalancesReportedAndItsTutorialUnlocked)
{
    LoginGuest("new-player-1");
    const Run run = Load();
    ASSERT_EQ(run.successes, 1) << run.title << " " << ::testing::PrintToString(DesignEvents());
    EXPECT_FLOAT_EQ(m_Panel->progress(), 1.0f);

    const std::vector<json> resources = ResourceEvents();
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].value("itemId", ""), "StartingCoins");
    // The reported amount is compared with the mirrored balance; a missing amount reads as -1 and
    // fails.
    EXPECT_EQ(resources[0].value("amount", -1.0), static_cast<double>(PlayFabEconomy::GetCurrencyMain("01")));
    EXPECT_EQ(resources[1].value("itemId", ""), "StartingBucks");
    const std::vector<std::string> operations = m_Proxy->operations();
    EXPECT_NE(std::find(operations.begin(), operations.end(), "ExecuteCloudScript:UnlockAchievement"), operations.end());
    EXPECT_EQ(ksPlayFabManager::playerDataMain()->achievements().GetAchievement("Ach029")->state(), Kestrune::AchievementState::Locked)
        << "the player data was read before the unlock";
    EXPECT_NE(ksTimers::GetTimerMain("T_FreeCoins"), nullptr);
}

TEST_F(NewPlayerLoad, ARefusedAnswerAllowsARetryAndALostSessionDoesNot)
{
    LoginGuest("new-player-2");
    // The fault hits one call. With an answer of its own, here "NOPE", the reported event ends in
    // UnknownError and not in the error code.
    m_Proxy->Add({"ExecuteCloudScript:CheckUser", 1, ServiceErrorCode::InvalidParams, json("NOPE")});
    const Run refused = Load();
    EXPECT_EQ(refused.failures, 1);
    EXPECT_TRUE(refused.allowRetry);
    EXPECT_EQ(refused.title, "Connection error");
    EXPECT_TRUE(HasDesignEvent("NEWERROR:LoadDataNew:CheckData:UnknownError"));

    m_Proxy->Add({"ExecuteCloudScript:CheckLastLogin", 1, ServiceErrorCode::NotAuthenticated, {}});
    const Run lost = Load();
    EXPECT_EQ(lost.failures, 1);
    EXPECT_FALSE(lost.allowRetry);
    EXPECT_EQ(lost.title, "Session expired");
    // Both faults are used up by now, so the same session loads normally.
    EXPECT_EQ(Load().successes, 1);
}
