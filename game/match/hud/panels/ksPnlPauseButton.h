/*
 * Turns a button's click into the panel's own event, so listeners need not know the button. The
 * click is connected on enable and cut on disable, which means clicks raise nothing while the
 * panel is disabled.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// A pause button; a click asks the flow for the pause menu.
class ksPnlPauseButton : public ksUIPanel
{
public:
    WeakRef<UIButton> m_PauseButton;
    Event<> m_OnPauseSelectedEvent;

    Event<>& onPauseSelectedEvent() { return m_OnPauseSelectedEvent; }

protected:
    void OnEnable() override
    {
        ksUIPanel::OnEnable();
        if (UIButton* button = m_PauseButton.Get())
            m_PauseButtonClick = button->onClick.Connect(this, &ksPnlPauseButton::OnPauseButtonClicked);
    }
    void OnDisable() override { m_PauseButtonClick.Disconnect(); }

private:
    void OnPauseButtonClicked() { m_OnPauseSelectedEvent.Raise(); }
    ScopedConnection m_PauseButtonClick;
};
