/*
 * Holds the identity and outcome of one finished event as a plain mutable record, with no check of
 * one value against another. BuildFromJsonArray of the completed-events list creates it empty,
 * fills it through the setters and then hands it to the list.
 */
#pragma once
#include <cstdint>
#include <string>

// One event the player has finished, with its outcome.
class ksPDPremiumTournamentCompletedEvent
{
public:
    // The id getters return references into the record, so a caller that needs an id beyond the
    // record's life, or past a later setter call, must copy it.
    const std::string& tournamentId() const { return m_TournamentId; }
    void SetTournamentId(std::string i_Value) { m_TournamentId = std::move(i_Value); }
    const std::string& eventId() const { return m_EventId; }
    void SetEventId(std::string i_Value) { m_EventId = std::move(i_Value); }
    const std::string& leagueId() const { return m_LeagueId; }
    void SetLeagueId(std::string i_Value) { m_LeagueId = std::move(i_Value); }
    int32_t rewardCoins() const { return m_RewardCoins; }
    void SetRewardCoins(int32_t i_Value) { m_RewardCoins = i_Value; }
    int32_t rewardBucks() const { return m_RewardBucks; }
    void SetRewardBucks(int32_t i_Value) { m_RewardBucks = i_Value; }
    int32_t playerPosition() const { return m_PlayerPosition; }
    void SetPlayerPosition(int32_t i_Value) { m_PlayerPosition = i_Value; }
    int32_t competitors() const { return m_Competitors; }
    void SetCompetitors(int32_t i_Value) { m_Competitors = i_Value; }
    int32_t playerStatisticValue() const { return m_PlayerStatisticValue; }
    void SetPlayerStatisticValue(int32_t i_Value) { m_PlayerStatisticValue = i_Value; }

private:
    std::string m_TournamentId;
    std::string m_EventId;
    std::string m_LeagueId;
    // The numbers start at 0, so a record that was never filled reads as position 0 with no
    // rewards.
    int32_t m_RewardCoins = 0;
    int32_t m_RewardBucks = 0;
    int32_t m_PlayerPosition = 0;
    int32_t m_Competitors = 0; // players in the final ranking
    int32_t m_PlayerStatisticValue = 0;
};
