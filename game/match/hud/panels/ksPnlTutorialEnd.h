/*
 * Passes the proceed button's click on as the panel's own event, so that listeners need not know
 * the button. The connection lives from OnEnable to OnDisable, and clicks outside that span raise
 * nothing.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// The end-of-tutorial card; its button lets the flow end the tutorial.
class ksPnlTutorialEnd : public ksUIPanel
{
public:
    WeakRef<UIButton> m_ProceedButton;
    Event<> m_OnProceedSelectedEvent;

    Event<>& onProceedSelectedEvent() { return m_OnProceedSelectedEvent; }

protected:
    void OnEnable() override
    {
        ksUIPanel::OnEnable();
        if (UIButton* button = m_ProceedButton.Get())
            m_ProceedButtonClick = button->onClick.Connect(this, &ksPnlTutorialEnd::OnProceedButtonClicked);
    }
    void OnDisable() override { m_ProceedButtonClick.Disconnect(); }

private:
    void OnProceedButtonClicked() { m_OnProceedSelectedEvent.Raise(); }
    ScopedConnection m_ProceedButtonClick;
};
