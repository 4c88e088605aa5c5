#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/screens/ksScreenKit.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/freecoins/ksFreeCoinsScreenBuilder.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"

// The free-coins button at the top right of the home screen, under the currency bar; its
// sub-panel and pop-up open over the middle.
void ksBuildPnlFreeCoins(ksMainMenuSceneContext& io_Context)
{
    ksPnlFreeCoins* freeCoins = ksFreeCoinsScreenBuilder::BuildFreeCoins(io_Context.uiRoot);
    freeCoins->GetComponent<UIPanel>()->depth = 30;
    if (ksUIFreeCoinButton* button = freeCoins->m_Button.Get())
        button->gameObject()->AddComponent<UIScreenAnchor>()->Set(ksScreenKit::s_TopRight, ksScreenKit::s_FreeCoinsAt);
    for (SceneObject* centred : {freeCoins->m_MainPanel ? freeCoins->m_MainPanel->gameObject() : nullptr,
                                 freeCoins->m_PopUp ? freeCoins->m_PopUp->gameObject() : nullptr, freeCoins->m_LoadingPanel.Get()})
        if (centred)
            centred->AddComponent<UIScreenAnchor>()->Set(ksScreenKit::s_Middle);
    io_Context.menu->m_Pnl_FreeCoins = freeCoins;
}
