#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <utility>

// The sign-in buttons of the login screen. The panel only raises one event per button; the
// login flow subscribes while it waits for the player's choice. Clicks reach the events only
// while the panel is shown. The Apple button is kept in the layout but never shown: Facebook
// and guest share the main area, Facebook on the left.
class ksPnlLoginButtons : public ksUIPanel
{
public:
    WeakRef<UIWidget> m_MainArea;
    WeakRef<UIWidget> m_AppleLoginButtonArea;
    WeakRef<UIWidget> m_FacebookLoginButtonArea;
    WeakRef<UIWidget> m_GuestLoginButtonArea;
    WeakRef<UIButton> m_AppleLoginButton;
    WeakRef<UIButton> m_FacebookLoginButton;
    WeakRef<UIButton> m_GuestLoginButton;
    // Horizontal span (left, right) of the main area, as fractions of its parent, with two buttons.
    std::pair<float, float> m_2Buttons_AreaWidth{0.2f, 0.8f};

    Event<> m_OnAppleLoginRequestedEvent;
    Event<> m_OnFacebookLoginRequestedEvent;
    Event<> m_OnGuestLoginRequestedEvent;

    Event<>& onAppleLoginRequestedEvent() { return m_OnAppleLoginRequestedEvent; }
    Event<>& onFacebookLoginRequestedEvent() { return m_OnFacebookLoginRequestedEvent; }
    Event<>& onGuestLoginRequestedEvent() { return m_OnGuestLoginRequestedEvent; }

    // Builds the panel's object with its areas and buttons, inactive, under i_Parent (or at the
    // scene's root): what a scene built in code puts on its login screen.
    static ksPnlLoginButtons* Create(SceneObject* i_Parent = nullptr);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutForTwoButtons();
    void OnAppleClicked();
    void OnFacebookClicked();
    void OnGuestClicked();

    // The click handlers, made once at creation; connected while shown.
    bool m_HandlersCreated = false;
    ScopedConnection m_AppleClick;
    ScopedConnection m_FacebookClick;
    ScopedConnection m_GuestClick;
};
