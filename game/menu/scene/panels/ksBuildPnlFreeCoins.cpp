#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/freecoins/ksFreeCoinsScreenBuilder.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"

// The free-coins button on the right of the home screen; its sub-panel and pop-up open over
// the middle.
void ksBuildPnlFreeCoins(ksMainMenuSceneContext& io_Context)
{
    ksPnlFreeCoins* freeCoins = ksFreeCoinsScreenBuilder::BuildFreeCoins(io_Context.uiRoot);
    freeCoins->GetComponent<UIPanel>()->depth = 30;
    if (ksUIFreeCoinButton* button = freeCoins->m_Button.Get())
        button->transform().localPosition = {1180, 560, 0};
    for (SceneObject* centred : {freeCoins->m_MainPanel ? freeCoins->m_MainPanel->gameObject() : nullptr,
                                 freeCoins->m_PopUp ? freeCoins->m_PopUp->gameObject() : nullptr, freeCoins->m_LoadingPanel.Get()})
        if (centred)
            centred->transform().localPosition = {640, 360, 0};
    io_Context.menu->m_Pnl_FreeCoins = freeCoins;
}
