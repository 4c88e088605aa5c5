/*
 * Copies a registration answer into a record: the result code, the three ids that say what was
 * joined, and the price in two currencies.
 */
#include "game/backend/results/ksRegisterForPremiumTournamentResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksRegisterForPremiumTournamentResult> ksRegisterForPremiumTournamentResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksRegisterForPremiumTournamentResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksRegisterForPremiumTournamentResult result;
        // No branch depends on the code, so the ids and amounts are read for every code alike.
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        result.m_TournamentId = PlayFabUtils::GetString(&i_Answer, "tournament_id");
        result.m_EventId = PlayFabUtils::GetString(&i_Answer, "event_id");
        result.m_LeagueId = PlayFabUtils::GetString(&i_Answer, "league_id");
        // Both amounts are stored side by side, with no check that only one is used.
        result.m_BuyInCoins = ksPlayFabUtils::ReadInt(&i_Answer, "buy_in_coins");
        result.m_BuyInBucks = ksPlayFabUtils::ReadInt(&i_Answer, "buy_in_bucks");
        return result;
    });
}
