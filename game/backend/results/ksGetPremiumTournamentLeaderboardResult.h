/*
 * Joins a page's identifying texts, its rows and a separate record of the leader. The rows are
 * kept in a ksLeaderboardEntryList, and the methods for counting, lookup, position range and
 * sorting pass straight through to it. Build fills the first page, then MergeWith brings in the
 * rows of a ksGetStatisticLeaderboardResult. Adding and merging take a flag for sorting at once,
 * with Sort() there for a later call.
 */
#pragma once
#include "game/backend/results/ksGetStatisticLeaderboardResult.h"
#include "game/backend/results/ksLeaderboardEntryList.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// First page of a premium-tournament league's leaderboard ("GetPremiumTournamentLeaderboard"),
// with the league's leader beside the rows; later statistic pages are merged into it.
class ksGetPremiumTournamentLeaderboardResult
{
public:
    using Entry = ksLeaderboardEntry<ksGetPremiumTournamentLeaderboardResult>;

    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksGetPremiumTournamentLeaderboardResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& statisticName() const { return m_StatisticName; }
    void SetStatisticName(std::optional<std::string> i_Value) { m_StatisticName = std::move(i_Value); }
    const std::optional<std::string>& tournamentId() const { return m_TournamentId; }
    void SetTournamentId(std::optional<std::string> i_Value) { m_TournamentId = std::move(i_Value); }
    const std::optional<std::string>& eventId() const { return m_EventId; }
    void SetEventId(std::optional<std::string> i_Value) { m_EventId = std::move(i_Value); }
    const std::optional<std::string>& leagueId() const { return m_LeagueId; }
    void SetLeagueId(std::optional<std::string> i_Value) { m_LeagueId = std::move(i_Value); }
    // The flag lives in the list, so there is no second copy here to keep in step.
    bool isSorted() const { return m_Entries.isSorted(); }
    void SetIsSorted(bool i_Value) { m_Entries.SetIsSorted(i_Value); }
    // Kept apart from the rows: never sorted, renumbered or merged.
    const std::optional<Entry>& topPlayer() const { return m_TopPlayer; }
    void SetTopPlayer(std::optional<Entry> i_Value) { m_TopPlayer = std::move(i_Value); }

    int leaderboardEntryCount() const { return m_Entries.count(); }
    const Entry* GetLeaderboardEntry(int i_Index) const { return m_Entries.Get(i_Index); }
    // Looks up in two steps: FindIndexOf turns the id into an index, which goes to Get unchecked.
    // An id that isn't found therefore relies on Get handling the index FindIndexOf returns for
    // it.
    const Entry* GetLeaderboardEntry(std::string_view i_PlayFabId) const { return m_Entries.Get(FindIndexOf(i_PlayFabId)); }
    int FindIndexOf(std::string_view i_PlayFabId) const { return m_Entries.FindIndexOf(i_PlayFabId); }
    int minPosition() const { return m_Entries.minPosition(); }
    int maxPosition() const { return m_Entries.maxPosition(); }
    void AddLeaderboardEntry(std::optional<Entry> i_Entry, bool i_SortImmediately) { m_Entries.Add(std::move(i_Entry), i_SortImmediately); }
    void Sort() { m_Entries.Sort(); }
    // Null changes nothing. Only rows are taken over: the statistic name, the ids and the top
    // player stay as they were and are not compared with the other page, so the caller must pass a
    // page of the same leaderboard.
    void MergeWith(const ksGetStatisticLeaderboardResult* i_Other, bool i_SortImmediately)
    {
        if (i_Other != nullptr)
            m_Entries.Merge(i_Other->entries(), i_SortImmediately);
    }

private:
    std::optional<std::string> m_StatisticName = std::string();
    std::optional<std::string> m_TournamentId = std::string();
    std::optional<std::string> m_EventId = std::string();
    std::optional<std::string> m_LeagueId = std::string();
    // Starts as nullopt, unlike the texts above, so test it before reading the leader.
    std::optional<Entry> m_TopPlayer;
    // Uses this class as its template argument just as Entry does; the two must stay alike,
    // because the lookups return the list's entries as Entry.
    ksLeaderboardEntryList<ksGetPremiumTournamentLeaderboardResult> m_Entries;
};
