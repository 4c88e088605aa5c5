/*
 * Has the weapon screens builder make the inventory panel under the UI root and stores it on the
 * menu.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/weapons/ksPnlInventory.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

void ksBuildPnlInventory(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_Inventory = ksWeaponScreensBuilder::BuildInventory(io_Context.uiRoot);
}
