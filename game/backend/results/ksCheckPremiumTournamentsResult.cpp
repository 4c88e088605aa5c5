/*
 * Builds the typed record of a premium tournament check, with ids and code taken as optional
 * texts, and standing, statistic and rewards as ints. The shared helper runs the lambda on the
 * answer.
 */
#include "game/backend/results/ksCheckPremiumTournamentsResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksCheckPremiumTournamentsResult> ksCheckPremiumTournamentsResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksCheckPremiumTournamentsResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksCheckPremiumTournamentsResult result;
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        // The ids are kept apart as separate optionals, so one can lack a value while the others
        // are set.
        result.m_TournamentId = PlayFabUtils::GetString(&i_Answer, "tournament_id");
        result.m_EventId = PlayFabUtils::GetString(&i_Answer, "event_id");
        result.m_LeagueId = PlayFabUtils::GetString(&i_Answer, "league_id");
        result.m_ZoneId = PlayFabUtils::GetString(&i_Answer, "zone_id");
        // A new numeric member belongs with these lines and needs its exact snake-case key.
        result.m_PlayerPosition = ksPlayFabUtils::ReadInt(&i_Answer, "player_position");
        result.m_PlayerCount = ksPlayFabUtils::ReadInt(&i_Answer, "player_count");
        result.m_PlayerStatisticValue = ksPlayFabUtils::ReadInt(&i_Answer, "player_statistic_value");
        result.m_RewardCoins = ksPlayFabUtils::ReadInt(&i_Answer, "reward_coins");
        result.m_RewardBucks = ksPlayFabUtils::ReadInt(&i_Answer, "reward_bucks");
        return result;
    });
}
