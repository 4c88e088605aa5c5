/*
 * Extends the running-event layout with a second event by overriding its virtual steps. The base's
 * RebuildDisplay and Update both call UpdateCountdowns, so the next event's timer is refreshed
 * along with the running one's and needs no update loop of its own.
 */
#include "game/screens/tournaments/ksUIPTYesActiveYesRegistrationLayout.h"

#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

using Kestrune::PremiumTournamentTexts;

const ksTDPremiumTournamentEvent* ksUIPTYesActiveYesRegistrationLayout::nextEvent() const
{
    if (m_NextTournamentId.empty() && m_NextEventId.empty())
        return nullptr;
    return Kestrune::PremiumTournamentUtils::GetEvent(m_NextTournamentId, m_NextEventId);
}

void ksUIPTYesActiveYesRegistrationLayout::SetNextEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string&)
{
    m_NextTournamentId = i_TournamentId;
    m_NextEventId = i_EventId;
    // Redraws the running event too; the base ends with UpdateCountdowns, which fills the new
    // timer.
    RebuildDisplay();
}

void ksUIPTYesActiveYesRegistrationLayout::Clear()
{
    ksUIPTYesActiveNoRegistrationLayout::Clear();
    // With both ids empty nextEvent gives null, and the following UpdateCountdowns blanks the
    // timer.
    m_NextTournamentId.clear();
    m_NextEventId.clear();
}

void ksUIPTYesActiveYesRegistrationLayout::RebuildDisplay() { ksUIPTYesActiveNoRegistrationLayout::RebuildDisplay(); }

void ksUIPTYesActiveYesRegistrationLayout::UpdateCountdowns()
{
    ksUIPTYesActiveNoRegistrationLayout::UpdateCountdowns();
    PremiumTournamentTexts::SetText(m_NextEventTimer.Get(), PremiumTournamentTexts::StartCountdown(nextEvent()));
}
