#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "game/screens/tournaments/ksUIPremiumTournamentLayout.h"

// The box with nothing registered ahead or running: a button to the events list.
class ksUIPTNoActiveNoRegistrationLayout : public ksUIPremiumTournamentLayout
{
public:
    WeakRef<UIButton> m_NextEvents_Button;

    Event<>& onNextEventsSelectedEvent() { return m_OnNextEventsSelectedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override { m_NextEventsClick.Disconnect(); }

private:
    void OnNextEventsClicked() { m_OnNextEventsSelectedEvent.Raise(); }

    ScopedConnection m_NextEventsClick;
    Event<> m_OnNextEventsSelectedEvent;
};
