/*
 * Wires the leaderboard screen to the player inspector and back to the menu. Entering logs a view
 * with the player's level, shows the screen and subscribes to both panels; leaving undoes the
 * subscriptions through the stored tokens. In between, an inspection request swaps the leaderboard
 * for the inspector, and the inspector's close event swaps them back.
 */
#include "game/menu/leaderboard/ksMenuLeaderboardStates.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/analytics/GA.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"

#include <string>

KS_MAIN_MENU_STATES_DEFINE(ksMenuLeaderboardStates)

void ksMenuLeaderboardStates::Leaderboard_Enter()
{
    // The reported level falls back to 1 while there are no player statistics.
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    GA::NewDesignEventMain({"SH_TOURNAMENT", "Leaderboard", std::to_string(statistics ? statistics->level() : 1)});
    menu().ShowScreen({menu().m_Pnl_Leaderboard.panel()}, false, false, false);
    if (ksPnlLeaderboard* leaderboard = menu().m_Pnl_Leaderboard.Get())
    {
        // The handlers capture this, so the tokens are kept for Leaderboard_Exit to unsubscribe
        // with.
        m_InspectionRequested = leaderboard->onPlayerInspectionRequestedEvent.Subscribe(
            [this](const ksPlayerInspectorData* i_Data) { On_Leaderboard_PlayerInspectionRequested(i_Data); });
        m_BackRequested = leaderboard->onBackEvent.Subscribe([this] { On_Leaderboard_BackRequested(); });
    }
    if (ksPnlPlayerInspector* inspector = menu().m_Pnl_PlayerInspector.Get())
        m_InspectorClosed = inspector->onCloseEvent.Subscribe([this] { On_Leaderboard_PlayerInspectorCloseEvent(); });
}

void ksMenuLeaderboardStates::Leaderboard_Exit()
{
    if (ksPnlLeaderboard* leaderboard = menu().m_Pnl_Leaderboard.Get())
    {
        leaderboard->onPlayerInspectionRequestedEvent.Unsubscribe(m_InspectionRequested);
        leaderboard->onBackEvent.Unsubscribe(m_BackRequested);
    }
    if (ksPnlPlayerInspector* inspector = menu().m_Pnl_PlayerInspector.Get())
        inspector->onCloseEvent.Unsubscribe(m_InspectorClosed);
}

void ksMenuLeaderboardStates::On_Leaderboard_PlayerInspectionRequested(const ksPlayerInspectorData* i_Data)
{
    // Checked before anything is hidden, so a null record leaves the leaderboard on screen.
    if (!i_Data)
        return;
    if (ksPnlLeaderboard* leaderboard = menu().m_Pnl_Leaderboard.Get())
        leaderboard->SetVisible(false);
    if (ksPnlPlayerInspector* inspector = menu().m_Pnl_PlayerInspector.Get())
    {
        // The data goes in before the panel is activated, so it does not come up with the previous
        // player's record.
        inspector->SetData(i_Data);
        inspector->gameObject()->SetActive(true);
    }
}

void ksMenuLeaderboardStates::On_Leaderboard_PlayerInspectorCloseEvent()
{
    if (ksPnlPlayerInspector* inspector = menu().m_Pnl_PlayerInspector.Get())
        inspector->gameObject()->SetActive(false);
    if (ksPnlLeaderboard* leaderboard = menu().m_Pnl_Leaderboard.Get())
        leaderboard->SetVisible(true);
}

void ksMenuLeaderboardStates::On_Leaderboard_BackRequested() { menu().Back(); }
