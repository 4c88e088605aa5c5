/*
 * Reads a single number, the player count of a premium tournament, with ksResultRecordUtils::Build
 * taking the raw answer and the lambda filling the record.
 */
#include "game/backend/results/ksGetPremiumTournamentPlayerCountResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksGetPremiumTournamentPlayerCountResult> ksGetPremiumTournamentPlayerCountResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksGetPremiumTournamentPlayerCountResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksGetPremiumTournamentPlayerCountResult result;
        // The one key read here; no code is taken from this answer.
        result.m_PlayerCount = ksPlayFabUtils::ReadInt(&i_Answer, "player_count");
        return result;
    });
}
