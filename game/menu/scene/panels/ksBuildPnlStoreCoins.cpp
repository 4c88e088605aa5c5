#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/store/ksPnlStoreBucks.h"
#include "game/screens/store/ksPnlStoreCoins.h"
#include "game/screens/store/ksStoreScreenBuilder.h"

// Both stores: the coin store and the bucks store it leads to.
void ksBuildPnlStoreCoins(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_StoreCoins = ksStoreScreenBuilder::BuildStoreCoins(io_Context.uiRoot);
    io_Context.menu->m_Pnl_StoreBucks = ksStoreScreenBuilder::BuildStoreBucks(io_Context.uiRoot);
}
