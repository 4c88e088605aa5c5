/*
 * Has the achievements screen builder make its panel under the UI root and stores the result on
 * the menu.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/achievements/ksAchievementsScreenBuilder.h"
#include "game/screens/achievements/ksPnlAchievements.h"

void ksBuildPnlAchievements(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_Achievements = ksAchievementsScreenBuilder::BuildAchievements(io_Context.uiRoot);
}
