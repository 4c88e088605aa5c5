/*
 * Checks what a session restart and a logout leave behind, using a local back-end service and an
 * engine that starts in the menu scene. The restart test fills the models, timers and request
 * queue, restarts while one call is running, and then checks that everything tied to the session
 * is gone and the login scene is open. The logout test checks the opposite case: the scene stays,
 * but the stored credentials no longer work. Both depend on engine frames, because scene changes
 * and call answers arrive only while frames run.
 */
#include "game/backend/fixtures/BackendFixture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksStaticUI.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace
{
// The restart against the local service, from the menu scene with a call in flight.
class SessionRestart : public BackendFixture
{
protected:
    // The base fixture has to run first, since it provides the engine used here. The frame after
    // LoadScene completes the change to the menu, so the panel created below belongs to a settled
    // scene.
    void SetUp() override
    {
        BackendFixture::SetUp();
        // Counts the loads, so a test can tell one login scene load from none or from two.
        m_Engine.RegisterScene("Login", [this](Scene&) { ++m_LoginLoads; });
        m_Engine.RegisterScene("MainMenu", [](Scene&) { SceneObject::Create("menu_root"); });
        m_Engine.LoadScene("MainMenu");
        m_Engine.RunFrames(1, kDt);

        ksPlayFabManager::InitializeMain();
        ksTimers::InitializeMain();
        GameModulesManager::InitializeMain();
        ksSessionManager::InitializeMain();
        ksStaticUI::IntializeMain();
        SceneObject* loading = SceneObject::Create("pnl_loading");
        // The panel has to outlive the change from menu to login, because the session code and the
        // test keep using it through a pointer. It starts inactive, so finding it active later
        // shows that the restart opened it.
        SceneObject::DontDestroyOnLoad(loading);
        loading->SetActive(false);
        m_Loading = loading->AddComponent<ksPnlLoading>();
        ksStaticUI::RegisterPanelMain("pnl_loading", m_Loading);
    }

    static constexpr float kDt = 1.0f / 60.0f;
    int m_LoginLoads = 0;
    ksPnlLoading* m_Loading = nullptr;
};
}

TEST_F(SessionRestart, ClearsModelsQueueTimersAndCredentialsThenOpensLogin)
{
    // The 200 ms delay keeps this call running while the restart happens; a quick answer would
    // arrive before there was anything to cancel.
    m_Service->cloudFunctions().Register("slow", [](CloudContext&, const json&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return json{{"ok", true}};
    });
    LoginGuest("restart-guest");
    ASSERT_TRUE(BackendClient::IsClientLoggedIn());

    ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Each value set from here on differs from its cleared state, for example 9 requests against
    // the default 5 and level 12 against 1, so a model that the restart skipped would fail its
    // check.
    titleData->cloudScriptConfig().Parse(R"({"common":{"max_requests":"9","max_time":"3","backoff":["1"]}})");
    playerData->playerName().SetPlayerName("First");
    playerData->premiumTournamentData().registrations().AddRegistration(std::make_unique<ksPDPremiumTournamentRegistration>("T", "E", "L"));
    statistics->SetLevel(12);
    statistics->SetMatchWon(30);
    // The test keeps its own shared pointer, so it can still inspect the timer after the registry
    // has let go of it.
    auto timer = std::make_shared<ksTimer>("T_FreeCoins", 300.0f, true);
    ksTimers::AddTimerMain(timer);
    ksMatchModule* match = GameModulesManager::AddModuleMain<ksMatchModule>();
    match->SetSceneryId("Scenario03");

    int answers = 0;
    // Success and failure raise the same counter, so an answer of either kind after the restart is
    // noticed.
    ksPlayFabManager::ExecuteCloudScriptMain("slow", json::object(), [&](const json&) { ++answers; }, [&](const BackendError*) { ++answers; });
    ksPlayFabManager::ExecuteCloudScriptMain("echo", json::object(), [&](const json&) { ++answers; }, [&](const BackendError*) { ++answers; });
    ASSERT_TRUE(WaitFrames(m_Engine, [&] { return ksPlayFabManager::Instance()->currentProcessedRequest() != nullptr; }));
    // Requests run one at a time: "slow" is the current one and is not counted as pending, which
    // leaves only "echo" in the queue.
    ASSERT_EQ(ksPlayFabManager::Instance()->pendingRequestCount(), 1);

    ksSessionManager::RestartMain();
    EXPECT_EQ(m_LoginLoads, 0) << "the scene changes at the end of the frame";
    EXPECT_TRUE(m_Loading->gameObject()->activeSelf());
    m_Engine.RunFrames(1, kDt);
    EXPECT_EQ(m_LoginLoads, 1);
    EXPECT_EQ(m_Engine.activeScene()->name(), "Login");

    // The model pointers were taken before the restart, so these checks also require the models to
    // be cleared in place rather than replaced.
    EXPECT_EQ(titleData->cloudScriptConfig().maxRequests(), 5);
    EXPECT_EQ(playerData->playerName().playerName(), "");
    EXPECT_EQ(playerData->premiumTournamentData().registrations().registrationCount(), 0);
    EXPECT_EQ(statistics->level(), 1);
    EXPECT_EQ(statistics->matchWon(), 0);
    EXPECT_EQ(ksPlayFabManager::Instance()->pendingRequestCount(), 0);
    EXPECT_EQ(ksPlayFabManager::Instance()->currentProcessedRequest(), nullptr);
    EXPECT_FALSE(BackendClient::IsClientLoggedIn());
    EXPECT_EQ(ksTimers::GetTimerMain("T_FreeCoins"), nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(match->sceneryId(), "Scenario03") << "scene modules survive a restart";
    EXPECT_EQ(GameModulesManager::GetModuleMain<ksMatchModule>(), match);

    // Neither the cancelled call in flight nor the queued one answers afterwards.
    for (int i = 0; i < 40; ++i)
    {
        // Forty rounds of 10 ms last at least 400 ms, well past the 200 ms of the slow call, so a
        // late answer would have had time to arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_Engine.RunFrames(1, kDt);
    }
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(m_Engine.GetSceneByName("MainMenu") == nullptr);
}

TEST_F(SessionRestart, LogoutSpoilsTheSessionSoTheNextCallIsNotAuthenticated)
{
    ksSessionManager::LogoutMain(); // no session yet: nothing happens
    EXPECT_FALSE(BackendClient::IsClientLoggedIn());

    LoginGuest("logout-guest");
    ksSessionManager::LogoutMain();
    // Logging out overwrites the ticket and token with unusable text instead of emptying them, and
    // loads no scene.
    EXPECT_EQ(BackendClient::sessionTicket(), "INVALID_SESSION_TICKET");
    EXPECT_EQ(BackendClient::entityToken(), "INVALID_TOKEN");
    EXPECT_EQ(m_LoginLoads, 0);

    BackendError failure;
    bool answered = false;
    ksPlayFabManager::ExecuteCloudScriptMain("echo", json::object(), [&](const json&) { answered = true; },
                                             [&](const BackendError* i_Error) {
                                                 answered = true;
                                                 // The error is copied inside the callback, so the
                                                 // check after the wait does not depend on how long
                                                 // the pointer stays valid.
                                                 if (i_Error)
                                                     failure = *i_Error;
                                             });
    ASSERT_TRUE(WaitFrames(m_Engine, [&] { return answered; }));
    EXPECT_EQ(failure.code, 1074);
}
