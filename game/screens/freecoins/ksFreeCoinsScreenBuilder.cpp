#include "game/screens/freecoins/ksFreeCoinsScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"

#include <string>

namespace
{
SceneObject* Child(const std::string& i_Name, SceneObject* i_Parent, bool i_Active = true)
{
    SceneObject* child = SceneObject::Create(i_Name, i_Parent);
    child->SetActive(i_Active);
    return child;
}

UIButton* Button(const std::string& i_Name, SceneObject* i_Parent, int i_Width, int i_Height)
{
    SceneObject* object = Child(i_Name, i_Parent);
    object->AddComponent<UIWidget>()->SetDimensions(i_Width, i_Height);
    return object->AddComponent<UIButton>();
}
}

ksPnlFreeCoins* ksFreeCoinsScreenBuilder::BuildFreeCoins(SceneObject* i_Parent)
{
    SceneObject* root = SceneObject::Create("pnl_free_coins", i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    auto* panel = root->AddComponent<ksPnlFreeCoins>();

    SceneObject* buttonObject = Child("free_coin_button", root);
    auto* button = buttonObject->AddComponent<ksUIFreeCoinButton>();
    button->m_Button = Button("btn_free_coins", buttonObject, 120, 120);
    panel->m_Button = button;
    panel->m_Notification = Child("badge", buttonObject, false);
    panel->m_TimerLabels.push_back(Child("lbl_timer", buttonObject)->AddComponent<UILabel>());

    SceneObject* subObject = Child("free_coin_panel", root, false);
    auto* sub = subObject->AddComponent<ksUIFreeCoinPanel>();
    sub->m_FreeCoinButton = Button("btn_collect", subObject, 300, 90);
    sub->m_VideoButton = Button("btn_video", subObject, 300, 90);
    sub->m_CloseButton = Button("btn_close", subObject, 60, 60);
    panel->m_TimerLabels.push_back(Child("lbl_timer", sub->m_FreeCoinButton->gameObject())->AddComponent<UILabel>());
    panel->m_MainPanel = sub;

    SceneObject* popUpObject = Child("free_coin_popup", root, false);
    auto* popUp = popUpObject->AddComponent<ksUIFreeCoinPopUp>();
    SceneObject* coins = Child("coins", popUpObject);
    popUp->m_CoinsPanel = coins;
    popUp->m_Coins = Child("lbl_coins", coins)->AddComponent<UILabel>();
    SceneObject* bucks = Child("bucks", popUpObject);
    popUp->m_BucksPanel = bucks;
    popUp->m_Bucks = Child("lbl_bucks", bucks)->AddComponent<UILabel>();
    popUp->m_CloseButton = Button("btn_close", popUpObject, 300, 90);
    panel->m_PopUp = popUp;

    panel->m_LoadingPanel = Child("loading", root, false);
    panel->m_VideoButtonPanel = Child("video_available", buttonObject, false);
    return panel;
}
