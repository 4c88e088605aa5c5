/*
 * Turns a league rank answer into a record of the player's place and the size of the field, both
 * read from the same answer object so the pair stays consistent.
 */
#include "game/backend/results/ksGetPremiumTournamentUserRankResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksGetPremiumTournamentUserRankResult> ksGetPremiumTournamentUserRankResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksGetPremiumTournamentUserRankResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksGetPremiumTournamentUserRankResult result;
        // If either read throws, the shared builder drops the whole record.
        result.m_PlayerPosition = ksPlayFabUtils::ReadInt(&i_Answer, "player_position");
        result.m_PlayerCount = ksPlayFabUtils::ReadInt(&i_Answer, "player_count");
        return result;
    });
}
