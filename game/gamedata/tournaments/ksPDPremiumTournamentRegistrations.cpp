/*
 * Keeps the player's registrations in the order they were added and builds them from stored JSON.
 * Lookup and removal share the Matches test, so they agree on what a set of ids refers to, but
 * lookup stops at the first match while removal takes them all.
 */
#include "game/gamedata/tournaments/ksPDPremiumTournamentRegistrations.h"

#include "game/backend/data/PlayFabUtils.h"

namespace
{
// An empty league id matches any league; tournament and event ids must be equal. With ("t1", "e1",
// "gold") stored, ("t1", "e1", "") matches and ("t1", "e1", "silver") does not.
bool Matches(const ksPDPremiumTournamentRegistration& i_Registration, std::string_view i_TournamentId, std::string_view i_EventId,
             std::string_view i_LeagueId)
{
    return i_Registration.tournamentId() == i_TournamentId && i_Registration.eventId() == i_EventId &&
           (i_LeagueId.empty() || i_Registration.leagueId() == i_LeagueId);
}
}

const ksPDPremiumTournamentRegistration* ksPDPremiumTournamentRegistrations::GetRegistration(std::string_view i_TournamentId,
                                                                                            std::string_view i_EventId,
                                                                                            std::string_view i_LeagueId) const
{
    // With an empty league id and several matches, the earliest added wins. The list keeps
    // ownership, so the pointer dies when that registration is removed.
    for (const auto& registration : m_Registrations)
        if (Matches(*registration, i_TournamentId, i_EventId, i_LeagueId))
            return registration.get();
    return nullptr;
}

void ksPDPremiumTournamentRegistrations::AddRegistration(std::unique_ptr<ksPDPremiumTournamentRegistration> i_Registration)
{
    // Dropping null here lets the loops dereference entries unchecked. Duplicates are kept.
    if (i_Registration)
        m_Registrations.push_back(std::move(i_Registration));
}

void ksPDPremiumTournamentRegistrations::RemoveRegistration(std::string_view i_TournamentId, std::string_view i_EventId,
                                                            std::string_view i_LeagueId)
{
    // Without a league id this removes the event's registrations in every league.
    std::erase_if(m_Registrations, [&](const auto& i_Registration) { return Matches(*i_Registration, i_TournamentId, i_EventId, i_LeagueId); });
}

std::unique_ptr<ksPDPremiumTournamentRegistrations> ksPDPremiumTournamentRegistrations::BuildFromJsonArray(const nlohmann::json* i_Array)
{
    auto list = std::make_unique<ksPDPremiumTournamentRegistrations>();
    if (i_Array == nullptr || !i_Array->is_array())
        return list;
    for (const nlohmann::json& element : *i_Array)
    {
        if (!element.is_object())
            continue;
        list->AddRegistration(std::make_unique<ksPDPremiumTournamentRegistration>(PlayFabUtils::GetString(element, "tournament_id").value_or(""),
                                                                                   PlayFabUtils::GetString(element, "event_id").value_or(""),
                                                                                   PlayFabUtils::GetString(element, "league_id").value_or("")));
    }
    return list;
}
