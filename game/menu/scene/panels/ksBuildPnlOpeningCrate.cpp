/*
 * Has the store screen builder make the crate opening panel under the UI root and stores it on the
 * menu.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/store/ksStoreScreenBuilder.h"

void ksBuildPnlOpeningCrate(ksMainMenuSceneContext& io_Context) { io_Context.menu->m_Pnl_OpeningCrate = ksStoreScreenBuilder::BuildOpeningCrate(io_Context.uiRoot); }
