/*
 * Builds the object tree of the free-coins screen in code and stores its parts in the panel,
 * sub-panel and pop-up components that drive them. The root is made inactive first and is still
 * inactive when the panel is returned, so showing it is left to the caller. Parts that appear on
 * demand start hidden, and ksPnlFreeCoins switches them on as timers, ads and answers require.
 */
#include "game/screens/freecoins/ksFreeCoinsScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"

#include <string>

namespace
{
using Kit = ksScreenKit;

// Returns the object it was given, so a part can be created, hidden and stored in one expression.
SceneObject* Hidden(SceneObject* i_Object)
{
    i_Object->SetActive(false);
    return i_Object;
}

// A dimmed screen behind a pop-up that takes the presses meant for what lies under it.
void Backdrop(SceneObject* i_PopUp, SceneObject*) { Kit::Dim(i_PopUp, 0.6f); }
}

ksPnlFreeCoins* ksFreeCoinsScreenBuilder::BuildFreeCoins(SceneObject* i_Parent)
{
    SceneObject* root = Kit::Node("pnl_free_coins", i_Parent);
    // Comes before the components are added: the panel's OnEnable works with the button, sub-panel
    // and pop-up, which are assigned further down.
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    auto* panel = root->AddComponent<ksPnlFreeCoins>();

    // The button, its countdown beside it and the badge on its corner.
    SceneObject* buttonObject = Kit::Node("free_coin_button", root);
    auto* button = buttonObject->AddComponent<ksUIFreeCoinButton>();
    button->m_Button = Kit::TextButton("btn_free_coins", buttonObject, {}, "btn_free_coins", 110, 110, "lbl_free_coins_button");
    panel->m_Button = button;
    // First of two labels that receive the same text from the panel; the second lies on the
    // collect button.
    panel->m_TimerLabels.push_back(Kit::Label("lbl_timer", buttonObject, {-135, 0, 0}, 150, 30));
    // The badge waits for the free-coin timer to expire, while the video sign below it follows the
    // regular check for an available ad.
    panel->m_Notification = Hidden(Kit::Sprite("badge", buttonObject, {45, 45, 0}, "dot_notification", 28, 28)->gameObject());
    panel->m_VideoButtonPanel = Hidden(Kit::Sprite("video_available", buttonObject, {-45, 45, 0}, "icon_video", 32, 32)->gameObject());

    // The sub-panel: collect, watch a video, close.
    SceneObject* subObject = Hidden(Kit::Node("free_coin_panel", root));
    auto* sub = subObject->AddComponent<ksUIFreeCoinPanel>();
    Backdrop(subObject, root);
    Kit::Sprite("spr_back", subObject, {}, "panel_popup", 520, 340);
    sub->m_FreeCoinButton = Kit::Button("btn_collect", subObject, {0, 50, 0}, "btn_wide", 320, 90);
    // Being a child of the collect button, this label shows the countdown or the ready text on the
    // button itself.
    panel->m_TimerLabels.push_back(Kit::Label("lbl_timer", sub->m_FreeCoinButton->gameObject(), {}, 300, 40));
    // The video's button as wide as the collect button, its text beside the video sign rather
    // than over a picture that it could not be read on.
    sub->m_VideoButton = Kit::Button("btn_video", subObject, {0, -60, 0}, "btn_wide", 320, 90);
    Kit::Sprite("spr_video", sub->m_VideoButton->gameObject(), {-115, 0, 0}, "icon_video", 48, 48);
    Kit::Text("lbl_video", sub->m_VideoButton->gameObject(), {30, 0, 0}, 220, 40, "lbl_free_coins_video");
    sub->m_CloseButton = Kit::GlyphButton("btn_close", subObject, {225, 135, 0}, "btn_close", 56, 56, "lbl_common_close");
    panel->m_MainPanel = sub;

    // The reward pop-up.
    SceneObject* popUpObject = Hidden(Kit::Node("free_coin_popup", root));
    auto* popUp = popUpObject->AddComponent<ksUIFreeCoinPopUp>();
    Backdrop(popUpObject, root);
    Kit::Sprite("spr_back", popUpObject, {}, "panel_popup", 420, 300);
    // Coins and bucks get a node each, holding icon and amount, so the pop-up can treat a row as
    // one object. The bucks row lies 60 units lower, at -10 against 50.
    SceneObject* coins = Kit::Node("coins", popUpObject, {0, 50, 0});
    popUp->m_CoinsPanel = coins;
    Kit::Sprite("spr_coins", coins, {-70, 0, 0}, "icon_coins", 48, 48);
    popUp->m_Coins = Kit::Label("lbl_coins", coins, {30, 0, 0}, 160, 44);
    SceneObject* bucks = Kit::Node("bucks", popUpObject, {0, -10, 0});
    popUp->m_BucksPanel = bucks;
    Kit::Sprite("spr_bucks", bucks, {-70, 0, 0}, "icon_bucks", 48, 48);
    popUp->m_Bucks = Kit::Label("lbl_bucks", bucks, {30, 0, 0}, 160, 44);
    popUp->m_CloseButton = Kit::Button("btn_close", popUpObject, {0, -100, 0}, "btn_wide", 240, 70);
    Kit::Text("lbl_ok", popUp->m_CloseButton->gameObject(), {}, 220, 36, "lbl_common_ok");
    panel->m_PopUp = popUp;

    // Parented to the root rather than to the sub-panel, so it can show while the sub-panel is
    // closed.
    panel->m_LoadingPanel = Hidden(Kit::Sprite("loading", root, {}, "spinner", 64, 64)->gameObject());
    return panel;
}
