/*
 * Takes the ranking navbar from the leaderboard's screen builder, holds it at the top of the
 * screen and stores it on the menu.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"
#include "game/screens/leaderboard/ksPnlRankingNavbar.h"

// The switch between the two rankings along the top of the screen.
void ksBuildPnlRankingNavbar(ksMainMenuSceneContext& io_Context)
{
    ksPnlRankingNavbar* navbar = ksLeaderboardScreenBuilder::BuildRankingNavbar(io_Context.uiRoot);
    // Depth 30 keeps the switch above both rankings at 10 and the player inspector at 20.
    navbar->GetComponent<UIPanel>()->depth = 30;
    navbar->gameObject()->AddComponent<UIScreenAnchor>()->Set({0.5f, 1.0f}, {0.0f, -50.0f});
    io_Context.menu->m_Pnl_RankingNavbar = navbar;
}
