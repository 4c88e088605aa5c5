#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"
#include "game/screens/leaderboard/ksPnlRankingNavbar.h"

// The switch between the two rankings along the top of the screen.
void ksBuildPnlRankingNavbar(ksMainMenuSceneContext& io_Context)
{
    ksPnlRankingNavbar* navbar = ksLeaderboardScreenBuilder::BuildRankingNavbar(io_Context.uiRoot);
    navbar->GetComponent<UIPanel>()->depth = 30;
    navbar->transform().localPosition = {640, 670, 0};
    io_Context.menu->m_Pnl_RankingNavbar = navbar;
}
