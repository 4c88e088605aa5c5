/*
 * Builds a typed record of a premium tournament check: which tournament, event, league and zone it
 * concerns, the player's standing, and the reward amounts. The lambda reads ids as optional texts
 * and numbers from decimal text.
 */
#include "game/backend/ksCheckPremiumTournamentsResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksCheckPremiumTournamentsResult> ksCheckPremiumTournamentsResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCheckPremiumTournamentsResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCheckPremiumTournamentsResult result;
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        // These keys are in snake case and must match the answer exactly; a misspelt one raises no
        // error and reads as "".
        result.m_TournamentId = ksResultFieldReader::GetString(&i_Answer, "tournament_id");
        result.m_EventId = ksResultFieldReader::GetString(&i_Answer, "event_id");
        result.m_LeagueId = ksResultFieldReader::GetString(&i_Answer, "league_id");
        result.m_ZoneId = ksResultFieldReader::GetString(&i_Answer, "zone_id");
        // A 0 here can also stand for a missing, null or unparsable member.
        result.m_PlayerPosition = ksResultFieldReader::ReadInt(&i_Answer, "player_position");
        result.m_PlayerCount = ksResultFieldReader::ReadInt(&i_Answer, "player_count");
        result.m_PlayerStatisticValue = ksResultFieldReader::ReadInt(&i_Answer, "player_statistic_value");
        result.m_RewardCoins = ksResultFieldReader::ReadInt(&i_Answer, "reward_coins");
        result.m_RewardBucks = ksResultFieldReader::ReadInt(&i_Answer, "reward_bucks");
        return result;
    });
}
