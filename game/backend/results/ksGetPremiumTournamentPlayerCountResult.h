#pragma once
#include <nlohmann/json.hpp>

#include <optional>

// Answer of "PremiumTournament_GetPlayerCount": players registered in the league.
class ksGetPremiumTournamentPlayerCountResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksGetPremiumTournamentPlayerCountResult> Build(const nlohmann::json* i_Result);

    int playerCount() const { return m_PlayerCount; }
    void SetPlayerCount(int i_PlayerCount) { m_PlayerCount = i_PlayerCount; }

private:
    int m_PlayerCount = 0;
};
