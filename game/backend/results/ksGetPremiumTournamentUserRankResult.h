#pragma once
#include <nlohmann/json.hpp>

#include <optional>

// Answer of "PremiumTournament_GetUserRank": the player's place among the league's players.
class ksGetPremiumTournamentUserRankResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksGetPremiumTournamentUserRankResult> Build(const nlohmann::json* i_Result);

    int playerPosition() const { return m_PlayerPosition; }
    void SetPlayerPosition(int i_PlayerPosition) { m_PlayerPosition = i_PlayerPosition; }
    int playerCount() const { return m_PlayerCount; }
    void SetPlayerCount(int i_PlayerCount) { m_PlayerCount = i_PlayerCount; }

private:
    int m_PlayerPosition = 0;
    int m_PlayerCount = 0;
};
