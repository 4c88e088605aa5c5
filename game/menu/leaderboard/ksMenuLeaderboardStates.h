#pragma once
#include "engine/core/Event.h"
#include "game/menu/fsm/ksMainMenuStates.h"
#include "game/screens/ranking/ksPlayerInspectorData.h"

// The global leaderboard of the main menu: the player inspects another player's record over
// it (the leaderboard is hidden, not closed, so its pages and scroll position stay) and goes
// back where they came from.
class ksMenuLeaderboardStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuLeaderboardStates, Leaderboard_Enter, Leaderboard_Update, Leaderboard_Exit)

public:
    using ksMainMenuStates::ksMainMenuStates;

    // Nothing for no record.
    void On_Leaderboard_PlayerInspectionRequested(const ksPlayerInspectorData* i_Data);
    void On_Leaderboard_PlayerInspectorCloseEvent();
    void On_Leaderboard_BackRequested();

private:
    void Leaderboard_Enter();
    void Leaderboard_Update() {}
    void Leaderboard_Exit();

    EventToken m_InspectionRequested;
    EventToken m_BackRequested;
    EventToken m_InspectorClosed;
};
