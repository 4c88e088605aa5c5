#pragma once
#include "game/screens/tournaments/ksUIPTYesActiveNoRegistrationLayout.h"

// The box with a registered event under way and another registered one to come: the running
// event as in the layout without a registration, plus the next event's start countdown.
class ksUIPTYesActiveYesRegistrationLayout : public ksUIPTYesActiveNoRegistrationLayout
{
public:
    WeakRef<UILabel> m_NextEventTimer;

    void SetNextEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void Clear() override;
    const ksTDPremiumTournamentEvent* nextEvent() const;

protected:
    void RebuildDisplay() override;
    void UpdateCountdowns() override;

private:
    std::string m_NextTournamentId;
    std::string m_NextEventId;
};
