/*
 * Pairs the values that describe a whole leaderboard page with its list of rows, and forwards row
 * operations to that list.
 */
#pragma once
#include "game/backend/results/ksLeaderboardEntryList.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// A page of a statistic's leaderboard ("GetDefaultLeaderboard", "GetStatisticLeaderboard");
// later pages are merged into the first as the player scrolls.
class ksGetStatisticLeaderboardResult
{
public:
    using Entry = ksLeaderboardEntry<ksGetStatisticLeaderboardResult>;

    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksGetStatisticLeaderboardResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& statisticName() const { return m_StatisticName; }
    void SetStatisticName(std::optional<std::string> i_Value) { m_StatisticName = std::move(i_Value); }
    int playerPosition() const { return m_PlayerPosition; }
    void SetPlayerPosition(int i_Value) { m_PlayerPosition = i_Value; }
    int playerStatValue() const { return m_PlayerStatValue; }
    void SetPlayerStatValue(int i_Value) { m_PlayerStatValue = i_Value; }
    bool isSorted() const { return m_Entries.isSorted(); }
    // Changes only the flag: the rows are not reordered, and a later Sort runs whatever the flag
    // says.
    void SetIsSorted(bool i_Value) { m_Entries.SetIsSorted(i_Value); }

    int leaderboardEntryCount() const { return m_Entries.count(); }
    const Entry* GetLeaderboardEntry(int i_Index) const { return m_Entries.Get(i_Index); }
    // An unknown id gives index -1, which Get turns into a null pointer. The returned pointer aims
    // into the row vector, so do not keep it across an add, merge or sort.
    const Entry* GetLeaderboardEntry(std::string_view i_PlayFabId) const { return m_Entries.Get(FindIndexOf(i_PlayFabId)); }
    int FindIndexOf(std::string_view i_PlayFabId) const { return m_Entries.FindIndexOf(i_PlayFabId); }
    // Positions of the first and last rows; -1 for an empty page.
    int minPosition() const { return m_Entries.minPosition(); }
    // Taken from the last row rather than searched for, so it is the highest position only while
    // the rows are in position order, as Sort leaves them.
    int maxPosition() const { return m_Entries.maxPosition(); }
    // When adding several rows, pass false and call Sort once at the end; until then isSorted() is
    // false. An entry without a value is ignored.
    void AddLeaderboardEntry(std::optional<Entry> i_Entry, bool i_SortImmediately) { m_Entries.Add(std::move(i_Entry), i_SortImmediately); }
    void Sort() { m_Entries.Sort(); }
    void MergeWith(const ksGetStatisticLeaderboardResult* i_Other, bool i_SortImmediately);

    const ksLeaderboardEntryList<ksGetStatisticLeaderboardResult>& entries() const { return m_Entries; }

private:
    // Starts as an empty text, which is a different state from an optional holding nothing.
    std::optional<std::string> m_StatisticName = std::string();
    int m_PlayerPosition = 0;
    int m_PlayerStatValue = 0;
    ksLeaderboardEntryList<ksGetStatisticLeaderboardResult> m_Entries;
};
