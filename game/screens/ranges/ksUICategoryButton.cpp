/*
 * Passes presses of the wrapped button on as the component's own event while the component is
 * enabled, and switches a badge object whose active state doubles as the notification flag.
 */
#include "game/screens/ranges/ksUICategoryButton.h"

void ksUICategoryButton::OnEnable()
{
    if (UIButton* button = m_Button.Get())
        m_ButtonClick = button->onClick.Connect(this, &ksUICategoryButton::OnButtonClicked);
}

void ksUICategoryButton::OnDisable() { m_ButtonClick.Disconnect(); }

void ksUICategoryButton::SetNotificationVisible(bool i_Visible)
{
    if (SceneObject* badge = m_Notification.Get())
        badge->SetActive(i_Visible);
}

bool ksUICategoryButton::notificationVisible() const
{
    const SceneObject* badge = m_Notification.Get();
    return badge && badge->activeSelf();
}
