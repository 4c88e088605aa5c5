/*
 * Separates the buttons from what they lead to: a click runs a private handler, which raises the
 * matching event, and the subscribers decide what follows. The widget itself changes no game
 * state.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

// The pause menu's two buttons; each click raises the widget's event.
class ksUIPauseMenu : public Component
{
public:
    WeakRef<UIButton> m_ResumeButton;
    WeakRef<UIButton> m_QuitButton;
    Event<> m_OnResumeSelectedEvent;
    Event<> m_OnQuitSelectedEvent;

    Event<>& onResumeSelectedEvent() { return m_OnResumeSelectedEvent; }
    Event<>& onQuitSelectedEvent() { return m_OnQuitSelectedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnResumeButtonClicked() { m_OnResumeSelectedEvent.Raise(); }
    void OnQuitButtonClicked() { m_OnQuitSelectedEvent.Raise(); }
    // One connection per button, so that each can be made and dropped separately.
    ScopedConnection m_ResumeButtonClick;
    ScopedConnection m_QuitButtonClick;
};
