#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/match/endmatch/ksSceneryUnlockedBuilder.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"

// The ranges a new weapon opens, announced one by one over the crate road.
void ksBuildPnlSceneryUnlocked(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_SceneryUnlocked = ksSceneryUnlockedBuilder::Build(io_Context.uiRoot, 45);
}
