/*
 * Gives the owning layout a set of widgets to fill and one event for the button, with no
 * tournament data of its own.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

// The registered next event on one button: title, picture and start countdown.
class ksUIPTNoActiveYesRegistrationLayout_SingleButtonView : public Component
{
public:
    WeakRef<UIButton> m_NextEvents_Button;
    WeakRef<UILabel> m_NextEventTitle;
    WeakRef<UITexture> m_NextEventIcon;
    // Rewritten by the layout's UpdateCountdowns on each of its updates.
    WeakRef<UILabel> m_NextEventTimer;

    Event<>& onNextEventsSelectedEvent() { return m_OnNextEventsSelectedEvent; }

protected:
    void OnEnable() override;
    // Pairs with OnEnable, which connects afresh every time.
    void OnDisable() override { m_NextEventsClick.Disconnect(); }

private:
    void OnNextEventsClicked() { m_OnNextEventsSelectedEvent.Raise(); }

    ScopedConnection m_NextEventsClick;
    Event<> m_OnNextEventsSelectedEvent;
};
