/*
 * Takes the player inspector from the leaderboard's screen builder, centres it on the screen and
 * stores it on the menu.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/leaderboard/ksLeaderboardScreenBuilder.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"

// The record of another player, opened over the rankings.
void ksBuildPnlPlayerInspector(ksMainMenuSceneContext& io_Context)
{
    ksPnlPlayerInspector* inspector = ksLeaderboardScreenBuilder::BuildPlayerInspector(io_Context.uiRoot);
    // Depth 20 puts it over both rankings, which are at 10, and still under the ranking navbar at
    // 30.
    inspector->GetComponent<UIPanel>()->depth = 20;
    inspector->gameObject()->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f}, {});
    io_Context.menu->m_Pnl_PlayerInspector = inspector;
}
