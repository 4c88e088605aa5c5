#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/currency/ksCurrencyBarBuilder.h"
#include "game/screens/currency/ksPnlCurrency.h"

// The menu's bar reads both balances whenever it is shown and counts every change.
void ksBuildPnlCurrency(ksMainMenuSceneContext& io_Context)
{
    ksPnlCurrency* bar = ksCurrencyBarBuilder::Build(io_Context.uiRoot);
    bar->m_RefreshOnOpen = true;
    bar->m_DoCurrencyChangeAnimation = true;
    io_Context.menu->m_Pnl_Currency = bar;
}
