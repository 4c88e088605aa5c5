/*
 * Reads the first page of a premium-tournament leaderboard into its identifying texts, its rows
 * and the league's leader, through ksResultRecordUtils::Build.
 */
#include "game/backend/results/ksGetPremiumTournamentLeaderboardResult.h"

#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksGetPremiumTournamentLeaderboardResult> ksGetPremiumTournamentLeaderboardResult::Build(
    const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksGetPremiumTournamentLeaderboardResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksGetPremiumTournamentLeaderboardResult page;
        page.m_StatisticName = PlayFabUtils::GetString(&i_Answer, "statistic_name");
        page.m_TournamentId = PlayFabUtils::GetString(&i_Answer, "tournament_id");
        page.m_EventId = PlayFabUtils::GetString(&i_Answer, "event_id");
        page.m_LeagueId = PlayFabUtils::GetString(&i_Answer, "league_id");
        page.m_Entries.Read(PlayFabUtils::ReadJsonArray(&i_Answer, "leaderboard"));
        // Comes from an object of its own rather than from the rows, so the leader doesn't depend
        // on which rows this page holds.
        page.m_TopPlayer = Entry::BuildFromJson(PlayFabUtils::ReadJsonObject(&i_Answer, "top_player"));
        return page;
    });
}
