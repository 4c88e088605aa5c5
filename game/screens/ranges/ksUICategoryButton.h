#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"

// A button with a notification badge: one sight category of the category chooser.
class ksUICategoryButton : public Component
{
public:
    KS_CLONEABLE(ksUICategoryButton)
    ksUICategoryButton() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksUICategoryButton(const ksUICategoryButton& i_Other) : Component(i_Other), m_Button(i_Other.m_Button), m_Notification(i_Other.m_Notification) {}

    WeakRef<UIButton> m_Button;
    WeakRef<SceneObject> m_Notification;

    Event<>& onButtonClickedEvent() { return m_OnButtonClickedEvent; }
    void SetNotificationVisible(bool i_Visible);
    bool notificationVisible() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClicked() { m_OnButtonClickedEvent.Raise(); }

    Event<> m_OnButtonClickedEvent;
    ScopedConnection m_ButtonClick;
};
