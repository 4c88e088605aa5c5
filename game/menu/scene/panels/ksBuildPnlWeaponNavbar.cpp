/*
 * Has the weapon screens' builder make the navbar under the UI root, then keeps it on the menu.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

void ksBuildPnlWeaponNavbar(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_WeaponNavbar = ksWeaponScreensBuilder::BuildNavbar(io_Context.uiRoot);
}
