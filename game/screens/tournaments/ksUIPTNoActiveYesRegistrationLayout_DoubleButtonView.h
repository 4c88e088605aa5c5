/*
 * Holds the widgets that the owning layout fills and relays the button's click as an event,
 * keeping no tournament data itself.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

// The registered next event with the start countdown of the one after it, when there is one.
class ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView : public Component
{
public:
    WeakRef<UIButton> m_NextEvents_Button;
    WeakRef<UILabel> m_NextEventTitle;
    WeakRef<UITexture> m_NextEventIcon;
    WeakRef<UILabel> m_NextEventTimer;
    WeakRef<UILabel> m_FutureEventTimer;
    // Alternative to m_Timer_View; the layout switches one on and the other off.
    WeakRef<SceneObject> m_NoTimer_View;
    WeakRef<SceneObject> m_Timer_View;

    Event<>& onNextEventsSelectedEvent() { return m_OnNextEventsSelectedEvent; }

protected:
    void OnEnable() override;
    // Undoes the connection made in OnEnable, so a disabled view relays no clicks.
    void OnDisable() override { m_NextEventsClick.Disconnect(); }

private:
    void OnNextEventsClicked() { m_OnNextEventsSelectedEvent.Raise(); }

    ScopedConnection m_NextEventsClick;
    Event<> m_OnNextEventsSelectedEvent;
};
