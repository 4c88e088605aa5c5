#pragma once
#include "game/gamedata/tournaments/ksPDPremiumTournamentCompletedEvents.h"
#include "game/gamedata/tournaments/ksPDPremiumTournamentRegistrations.h"

#include <memory>
#include <optional>
#include <string>

// The player's premium-tournament state of stored player data ("PremiumTournamentData"):
// registrations and finished events. Each read puts new list objects in place, so callers
// fetch the lists through the record every time.
class ksPDPremiumTournamentData
{
public:
    ksPDPremiumTournamentData()
        : m_Registrations(std::make_unique<ksPDPremiumTournamentRegistrations>()),
          m_CompletedEvents(std::make_unique<ksPDPremiumTournamentCompletedEvents>())
    {
    }

    ksPDPremiumTournamentRegistrations& registrations() { return *m_Registrations; }
    const ksPDPremiumTournamentRegistrations& registrations() const { return *m_Registrations; }
    ksPDPremiumTournamentCompletedEvents& completedEvents() { return *m_CompletedEvents; }
    const ksPDPremiumTournamentCompletedEvents& completedEvents() const { return *m_CompletedEvents; }

    // Empties both lists in place.
    void Clear();
    // Clears, then reads the stored text (one JSON object; nothing for no text or null).
    // Invalid JSON or a member of the wrong kind throws JsonReadError, the lists left empty.
    void Parse(const std::optional<std::string>& i_Text);

private:
    std::unique_ptr<ksPDPremiumTournamentRegistrations> m_Registrations;
    std::unique_ptr<ksPDPremiumTournamentCompletedEvents> m_CompletedEvents;
};
