/*
 * Turns the click of a UIButton into an event of the component, so a listener subscribes here and
 * need not know the widget. The click is heard only between OnEnable and OnDisable.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

// The always-visible free-coins button of the home screen.
class ksUIFreeCoinButton : public Component
{
public:
    WeakRef<UIButton> m_Button;

    Event<>& onButtonClickedEvent() { return m_OnButtonClickedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override { m_ButtonClick.Disconnect(); }

private:
    void OnButtonClicked() { m_OnButtonClickedEvent.Raise(); }

    ScopedConnection m_ButtonClick;
    Event<> m_OnButtonClickedEvent;
};
