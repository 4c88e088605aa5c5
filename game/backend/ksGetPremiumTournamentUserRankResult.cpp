/*
 * Reads a player's rank and the number of players from an answer; no code member is read.
 */
#include "game/backend/ksGetPremiumTournamentUserRankResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksGetPremiumTournamentUserRankResult> ksGetPremiumTournamentUserRankResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksGetPremiumTournamentUserRankResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksGetPremiumTournamentUserRankResult result;
        // Callers can't tell a missing position from a sent "0", as both give 0.
        result.m_PlayerPosition = ksResultFieldReader::ReadInt(&i_Answer, "player_position");
        result.m_PlayerCount = ksResultFieldReader::ReadInt(&i_Answer, "player_count");
        return result;
    });
}
