/*
 * Builds the shop panel under the UI root and hands it to the menu's state machine.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksStoreScreenBuilder.h"

void ksBuildPnlShop(ksMainMenuSceneContext& io_Context) { io_Context.menu->m_Pnl_Shop = ksStoreScreenBuilder::BuildShop(io_Context.uiRoot); }
