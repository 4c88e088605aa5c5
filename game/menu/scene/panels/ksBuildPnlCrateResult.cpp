/*
 * Has the store screen builder make the crate result panel and stores it on the menu, where
 * ksBuildMainMenuSounds picks it up.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksStoreScreenBuilder.h"

void ksBuildPnlCrateResult(ksMainMenuSceneContext& io_Context) { io_Context.menu->m_Pnl_CrateResult = ksStoreScreenBuilder::BuildCrateResult(io_Context.uiRoot); }
