#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// The fire button: the moment a finger goes down on it is a shot, while the flow listens.
class ksPnlInput : public ksUIPanel
{
public:
    WeakRef<UIButton> m_ShotTrigger;
    bool m_NotifyEvents = false;
    Event<> m_OnShotEvent;

    void SetNotifyEvents(bool i_Notify) { m_NotifyEvents = i_Notify; }
    Event<>& onShotEvent() { return m_OnShotEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override { m_ShotTriggerPressed.Disconnect(); }

private:
    void OnShotTriggerPressed(bool i_Pressed)
    {
        if (i_Pressed && m_NotifyEvents)
            m_OnShotEvent.Raise();
    }
    ScopedConnection m_ShotTriggerPressed;
};
