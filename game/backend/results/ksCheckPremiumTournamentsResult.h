/*
 * Holds the outcome of an ended premium-tournament event as plain values: which tournament, event,
 * league and zone it concerns, where the player finished and the coins and bucks that go with it.
 * Build is the way in from JSON, and an empty optional from it means there is no record to look
 * at. A default-made object can also be filled through the setters, which store what they get
 * without comparing fields.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Answer of "CheckPremiumTournaments": a premium-tournament event that has ended for the player.
class ksCheckPremiumTournamentsResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksCheckPremiumTournamentsResult> Build(const nlohmann::json* i_Result);

    // The text getters return a reference into this record, so it lasts only as long as the
    // record. Test the optional before reading it, since the setters accept nullopt.
    const std::optional<std::string>& code() const { return m_Code; }
    void SetCode(std::optional<std::string> i_Code) { m_Code = std::move(i_Code); }
    const std::optional<std::string>& tournamentId() const { return m_TournamentId; }
    void SetTournamentId(std::optional<std::string> i_TournamentId) { m_TournamentId = std::move(i_TournamentId); }
    const std::optional<std::string>& eventId() const { return m_EventId; }
    void SetEventId(std::optional<std::string> i_EventId) { m_EventId = std::move(i_EventId); }
    const std::optional<std::string>& leagueId() const { return m_LeagueId; }
    void SetLeagueId(std::optional<std::string> i_LeagueId) { m_LeagueId = std::move(i_LeagueId); }
    const std::optional<std::string>& zoneId() const { return m_ZoneId; }
    void SetZoneId(std::optional<std::string> i_ZoneId) { m_ZoneId = std::move(i_ZoneId); }
    int playerPosition() const { return m_PlayerPosition; }
    void SetPlayerPosition(int i_PlayerPosition) { m_PlayerPosition = i_PlayerPosition; }
    int playerCount() const { return m_PlayerCount; }
    void SetPlayerCount(int i_PlayerCount) { m_PlayerCount = i_PlayerCount; }
    int playerStatisticValue() const { return m_PlayerStatisticValue; }
    void SetPlayerStatisticValue(int i_PlayerStatisticValue) { m_PlayerStatisticValue = i_PlayerStatisticValue; }
    int rewardCoins() const { return m_RewardCoins; }
    void SetRewardCoins(int i_RewardCoins) { m_RewardCoins = i_RewardCoins; }
    int rewardBucks() const { return m_RewardBucks; }
    void SetRewardBucks(int i_RewardBucks) { m_RewardBucks = i_RewardBucks; }

private:
    // Texts start as engaged empty strings, not nullopt, so has_value() is true even on a record
    // that was never filled.
    std::optional<std::string> m_Code = std::string();
    std::optional<std::string> m_TournamentId = std::string();
    std::optional<std::string> m_EventId = std::string();
    std::optional<std::string> m_LeagueId = std::string();
    std::optional<std::string> m_ZoneId = std::string();
    // Starts at 0, while the positions in ksCheckTournamentResult start at -1, so one test for an
    // unset position doesn't fit both.
    int m_PlayerPosition = 0;
    int m_PlayerCount = 0;
    int m_PlayerStatisticValue = 0;
    int m_RewardCoins = 0;
    int m_RewardBucks = 0;
};
