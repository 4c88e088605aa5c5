/*
 * Loads one leaderboard page from an answer and folds later pages into it, leaving the handling of
 * rows to the entry list.
 */
#include "game/backend/results/ksGetStatisticLeaderboardResult.h"

#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksGetStatisticLeaderboardResult> ksGetStatisticLeaderboardResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksGetStatisticLeaderboardResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksGetStatisticLeaderboardResult page;
        page.m_StatisticName = PlayFabUtils::GetString(&i_Answer, "statistic_name");
        page.m_PlayerPosition = ksPlayFabUtils::ReadInt(&i_Answer, "player_position");
        page.m_PlayerStatValue = ksPlayFabUtils::ReadInt(&i_Answer, "player_stat_value");
        // Read sorts and renumbers, so row positions can differ from those in the answer.
        page.m_Entries.Read(PlayFabUtils::ReadJsonArray(&i_Answer, "leaderboard"));
        return page;
    });
}

void ksGetStatisticLeaderboardResult::MergeWith(const ksGetStatisticLeaderboardResult* i_Other, bool i_SortImmediately)
{
    // A null page changes nothing. The statistic name, player position and player value stay those
    // of this page even when rows are merged.
    if (i_Other != nullptr)
        m_Entries.Merge(i_Other->entries(), i_SortImmediately);
}
