/*
 * Turns the answer to a tournament registration into a typed record of its code, the ids it
 * concerns and the buy-in in both currencies.
 */
#include "game/backend/ksRegisterForPremiumTournamentResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksRegisterForPremiumTournamentResult> ksRegisterForPremiumTournamentResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksRegisterForPremiumTournamentResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksRegisterForPremiumTournamentResult result;
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        // An id sent as a JSON number is not converted to text; its optional is left without a
        // value.
        result.m_TournamentId = ksResultFieldReader::GetString(&i_Answer, "tournament_id");
        result.m_EventId = ksResultFieldReader::GetString(&i_Answer, "event_id");
        result.m_LeagueId = ksResultFieldReader::GetString(&i_Answer, "league_id");
        // A buy-in of 0 may also mean that the member was absent.
        result.m_BuyInCoins = ksResultFieldReader::ReadInt(&i_Answer, "buy_in_coins");
        result.m_BuyInBucks = ksResultFieldReader::ReadInt(&i_Answer, "buy_in_bucks");
        return result;
    });
}
