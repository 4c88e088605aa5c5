/*
 * Takes the leaderboard from its screen builder, places it in the menu and stores it there.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"

// The global leaderboard in the middle of the screen.
void ksBuildPnlLeaderboard(ksMainMenuSceneContext& io_Context)
{
    ksPnlLeaderboard* leaderboard = ksLeaderboardScreenBuilder::BuildLeaderboard(io_Context.uiRoot);
    // Depth 10 keeps the leaderboard below the player inspector at 20 and the ranking navbar at
    // 30.
    leaderboard->GetComponent<UIPanel>()->depth = 10;
    // Held at the screen's centre and moved 40 down, away from the navbar at the top.
    leaderboard->gameObject()->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f}, {0.0f, -40.0f});
    io_Context.menu->m_Pnl_Leaderboard = leaderboard;
}
