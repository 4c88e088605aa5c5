#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEvent.h"
#include "game/screens/tournaments/ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView.h"
#include "game/screens/tournaments/ksUIPTNoActiveYesRegistrationLayout_SingleButtonView.h"
#include "game/screens/tournaments/ksUIPremiumTournamentLayout.h"

#include <string>

// The box with a registered event still to come: its title, picture and start countdown, and
// the start countdown of the registered event after it. When the next event starts it asks
// the menu, once, to set the box up again.
class ksUIPTNoActiveYesRegistrationLayout : public ksUIPremiumTournamentLayout
{
public:
    // Seconds between two refresh requests at least, however often the menu re-arms the notice.
    float m_TimeBetweenRefreshRequests = 2.0f;
    WeakRef<ksUIPTNoActiveYesRegistrationLayout_SingleButtonView> m_SingleButtonView;
    WeakRef<ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView> m_DoubleButtonView;

    Event<>& onNextEventsSelectedEvent() { return m_OnNextEventsSelectedEvent; }
    Event<>& refreshRequestedEvent() { return m_RefreshRequestedEvent; }

    void SetNextEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void SetFutureEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void Clear() override;

    // The catalogue's events of the stored ids; nothing when there is none.
    const ksTDPremiumTournamentEvent* nextEvent() const;
    const ksTDPremiumTournamentEvent* futureEvent() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RebuildDisplay();
    void UpdateCountdowns();
    void OnNextEventsSelected() { m_OnNextEventsSelectedEvent.Raise(); }

    // The catalogue is read afresh each time, so an update of it leaves nothing dangling.
    std::string m_NextTournamentId, m_NextEventId;
    std::string m_FutureTournamentId, m_FutureEventId;
    bool m_NextEventStartNotified = false;
    double m_LastRefreshRequestTime = -1.0e9;
    bool m_ViewsChosen = false;
    ScopedConnection m_SingleNextEvents;
    ScopedConnection m_DoubleNextEvents;
    Event<> m_OnNextEventsSelectedEvent;
    Event<> m_RefreshRequestedEvent;
};
