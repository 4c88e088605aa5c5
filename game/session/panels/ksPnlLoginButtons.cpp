/*
 * Builds the sign-in panel and turns button clicks into its three request events. Create makes the
 * object tree inactive and fills in the references; the first activation then runs Awake, which
 * divides the main area between Facebook and guest. From there the click connections follow
 * visibility: OnEnable makes them and OnDisable drops them, so subscribers hear nothing from a
 * hidden panel.
 */
#include "game/session/panels/ksPnlLoginButtons.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"

namespace
{
// Sets only the relative part of the two horizontal anchors, and only those that are set.
void SetHorizontalSpan(UIWidget* i_Widget, float i_Left, float i_Right)
{
    if (!i_Widget)
        return;
    if (i_Widget->leftAnchor.isSet())
        i_Widget->leftAnchor.relative = i_Left;
    if (i_Widget->rightAnchor.isSet())
        i_Widget->rightAnchor.relative = i_Right;
}

void RaiseIfHandled(Event<>& i_Event)
{
    if (!i_Event.empty())
        i_Event.Raise();
}
}

void ksPnlLoginButtons::Awake()
{
    ksUIPanel::Awake();
    m_HandlersCreated = true;
    LayoutForTwoButtons();
}

// The Apple area shrinks to zero width and the other two take half of the main area each. With the
// default span of 0.2 to 0.8, Facebook covers 0.2 to 0.5 of the panel's width and guest 0.5 to
// 0.8.
void ksPnlLoginButtons::LayoutForTwoButtons()
{
    if (UIWidget* mainArea = m_MainArea.Get())
    {
        if (UIButton* apple = m_AppleLoginButton.Get())
            apple->gameObject()->SetActive(false);
        SetHorizontalSpan(mainArea, m_2Buttons_AreaWidth.first, m_2Buttons_AreaWidth.second);
    }
    SetHorizontalSpan(m_AppleLoginButtonArea.Get(), 0.0f, 0.0f);
    SetHorizontalSpan(m_FacebookLoginButtonArea.Get(), 0.0f, 0.5f);
    SetHorizontalSpan(m_GuestLoginButtonArea.Get(), 0.5f, 1.0f);
}

void ksPnlLoginButtons::OnEnable()
{
    ksUIPanel::OnEnable();
    if (!m_HandlersCreated)
        return;
    // The connected() checks keep a repeated enable from adding a second handler, which would
    // raise the event twice for one click.
    if (UIButton* button = m_AppleLoginButton.Get(); button && !m_AppleClick.connected())
        m_AppleClick = button->onClick.Connect(this, &ksPnlLoginButtons::OnAppleClicked);
    if (UIButton* button = m_FacebookLoginButton.Get(); button && !m_FacebookClick.connected())
        m_FacebookClick = button->onClick.Connect(this, &ksPnlLoginButtons::OnFacebookClicked);
    if (UIButton* button = m_GuestLoginButton.Get(); button && !m_GuestClick.connected())
        m_GuestClick = button->onClick.Connect(this, &ksPnlLoginButtons::OnGuestClicked);
}

void ksPnlLoginButtons::OnDisable()
{
    m_AppleClick.Disconnect();
    m_FacebookClick.Disconnect();
    m_GuestClick.Disconnect();
}

void ksPnlLoginButtons::OnAppleClicked() { RaiseIfHandled(m_OnAppleLoginRequestedEvent); }
void ksPnlLoginButtons::OnFacebookClicked() { RaiseIfHandled(m_OnFacebookLoginRequestedEvent); }
void ksPnlLoginButtons::OnGuestClicked() { RaiseIfHandled(m_OnGuestLoginRequestedEvent); }

ksPnlLoginButtons* ksPnlLoginButtons::Create(SceneObject* i_Parent)
{
    SceneObject* root = SceneObject::Create("pnl_login_buttons", i_Parent);
    // Must come before the panel component is added: on an active object Awake would run at once,
    // find no main area or buttons, and leave the layout undone. The caller activates the panel
    // when it is to be shown.
    root->SetActive(false);
    root->AddComponent<UIPanel>();

    SceneObject* mainObject = SceneObject::Create("main_area", root);
    UIWidget* mainArea = mainObject->AddComponent<UIWidget>();
    mainArea->SetAnchor(root, 0.0f, 0.1f, 1.0f, 0.3f);

    // Each area starts as wide as the main area, so the three overlap until Awake sets their
    // spans. The button's face is inset by 5% on both sides, which keeps neighbours apart.
    auto area = [mainObject](const char* i_Name, UIWidget*& o_Area) {
        SceneObject* areaObject = SceneObject::Create(i_Name, mainObject);
        o_Area = areaObject->AddComponent<UIWidget>();
        o_Area->SetAnchor(mainObject, 0.0f, 0.0f, 1.0f, 1.0f);
        SceneObject* buttonObject = SceneObject::Create("button", areaObject);
        UIWidget* face = buttonObject->AddComponent<UIWidget>();
        face->SetAnchor(areaObject, 0.05f, 0.0f, 0.95f, 1.0f);
        return buttonObject->AddComponent<UIButton>();
    };
    UIWidget* appleArea = nullptr;
    UIWidget* facebookArea = nullptr;
    UIWidget* guestArea = nullptr;
    UIButton* apple = area("apple_area", appleArea);
    UIButton* facebook = area("facebook_area", facebookArea);
    UIButton* guest = area("guest_area", guestArea);

    // The references are set before the panel's creation runs, as a scene file would have them.
    auto* panel = root->AddComponent<ksPnlLoginButtons>();
    panel->m_MainArea = mainArea;
    panel->m_AppleLoginButtonArea = appleArea;
    panel->m_FacebookLoginButtonArea = facebookArea;
    panel->m_GuestLoginButtonArea = guestArea;
    panel->m_AppleLoginButton = apple;
    panel->m_FacebookLoginButton = facebook;
    panel->m_GuestLoginButton = guest;
    return panel;
}
