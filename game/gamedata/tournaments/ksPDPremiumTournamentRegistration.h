/*
 * Ties a tournament, event and league id together as one registration. The list's JSON reader
 * fills it through the constructor, and the list's lookup and removal compare the three ids. They
 * are stored as given, so empty ids are possible.
 */
#pragma once
#include <string>

// The player is registered for that event of that tournament, in that league.
class ksPDPremiumTournamentRegistration
{
public:
    ksPDPremiumTournamentRegistration() = default;
    // Strings come by value so that temporaries are moved in, not copied.
    ksPDPremiumTournamentRegistration(std::string i_TournamentId, std::string i_EventId, std::string i_LeagueId)
        : m_TournamentId(std::move(i_TournamentId)), m_EventId(std::move(i_EventId)), m_LeagueId(std::move(i_LeagueId))
    {
    }

    const std::string& tournamentId() const { return m_TournamentId; }
    void SetTournamentId(std::string i_Value) { m_TournamentId = std::move(i_Value); }
    const std::string& eventId() const { return m_EventId; }
    void SetEventId(std::string i_Value) { m_EventId = std::move(i_Value); }
    const std::string& leagueId() const { return m_LeagueId; }
    void SetLeagueId(std::string i_Value) { m_LeagueId = std::move(i_Value); }

private:
    std::string m_TournamentId;
    std::string m_EventId;
    std::string m_LeagueId;
};
