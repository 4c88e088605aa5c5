#include "game/gamedata/tournaments/ksPDPremiumTournamentData.h"

#include "game/backend/data/PlayFabUtils.h"

void ksPDPremiumTournamentData::Clear()
{
    m_Registrations->Clear();
    m_CompletedEvents->Clear();
}

void ksPDPremiumTournamentData::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    const std::optional<nlohmann::json> document = PlayFabUtils::DeserializeObject(i_Text);
    if (!document)
        return;
    // Both lists are built before either is put in place, so a malformed document leaves the
    // record empty rather than half read.
    auto registrations = ksPDPremiumTournamentRegistrations::BuildFromJsonArray(PlayFabUtils::ReadJsonArray(*document, "registrations"));
    auto completed = ksPDPremiumTournamentCompletedEvents::BuildFromJsonArray(PlayFabUtils::ReadJsonArray(*document, "completed_events"));
    m_Registrations = std::move(registrations);
    m_CompletedEvents = std::move(completed);
}
