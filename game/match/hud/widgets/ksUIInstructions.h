/*
 * Turns clicks on the main button into the proceed event while the component is enabled; OnDisable
 * drops the connection and the next OnEnable makes it again.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

// The proceed button of an instruction card.
class ksUIInstructions : public Component
{
public:
    WeakRef<UIButton> m_MainButton;
    Event<> m_OnProceedEvent;

    Event<>& onProceedEvent() { return m_OnProceedEvent; }

protected:
    void OnEnable() override
    {
        if (UIButton* button = m_MainButton.Get())
            m_MainButtonClick = button->onClick.Connect(this, &ksUIInstructions::OnMainButtonClicked);
    }
    void OnDisable() override { m_MainButtonClick.Disconnect(); }

private:
    void OnMainButtonClicked() { m_OnProceedEvent.Raise(); }
    // Held so that OnDisable can end the connection made in OnEnable.
    ScopedConnection m_MainButtonClick;
};
