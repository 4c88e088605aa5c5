/*
 * Builds one page of a statistic's leaderboard and lets further pages be merged into it. The entry
 * list does its own reading and merging.
 */
#include "game/backend/ksGetStatisticLeaderboardResult.h"

#include "game/backend/ksResultRecordUtils.h"

std::optional<ksGetStatisticLeaderboardResult> ksGetStatisticLeaderboardResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksGetStatisticLeaderboardResult>(i_Result, [](const nlohmann::json& i_Answer) {
        using R = ksResultFieldReader;
        ksGetStatisticLeaderboardResult page;
        page.m_StatisticName = R::GetString(&i_Answer, "statistic_name");
        page.m_PlayerPosition = R::ReadInt(&i_Answer, "player_position");
        page.m_PlayerStatValue = R::ReadInt(&i_Answer, "player_stat_value");
        // Passes a null pointer when the array is missing or null; any other kind throws before
        // the entries are read.
        page.m_Entries.Read(R::ReadJsonArray(&i_Answer, "leaderboard"));
        return page;
    });
}

// Only the entries are merged; the name, position and value stay those of this page. A null page
// changes nothing, and then no sort is requested either.
void ksGetStatisticLeaderboardResult::MergeWith(const ksGetStatisticLeaderboardResult* i_Other, bool i_SortImmediately)
{
    if (i_Other != nullptr)
        m_Entries.Merge(i_Other->entries(), i_SortImmediately);
}
