/*
 * Owns the rows of one page and keeps them ordered by stat value with consecutive positions. Rows
 * arrive one at a time through Add, as a JSON array through Read, or from another list through
 * Merge. Changes to the rows lower the sorted flag, and Sort raises it again after ordering and
 * renumbering. Callers that postpone sorting must call Sort themselves before relying on order or
 * positions.
 */
#pragma once
#include "game/backend/results/ksLeaderboardEntry.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The rows of a leaderboard page and what the screens do with them: sort, renumber, merge.
template <typename Page>
class ksLeaderboardEntryList
{
public:
    using Entry = ksLeaderboardEntry<Page>;

    bool isSorted() const { return m_IsSorted; }
    void SetIsSorted(bool i_Value) { m_IsSorted = i_Value; }
    int count() const { return static_cast<int>(m_Entries.size()); }
    const Entry* Get(int i_Index) const
    {
        // Points into the vector: adding rows may move the storage, and sorting may put another
        // row at the same address.
        return i_Index < 0 || i_Index >= count() ? nullptr : &m_Entries[static_cast<size_t>(i_Index)];
    }
    int FindIndexOf(std::string_view i_PlayFabId) const
    {
        // The first match wins. A row whose id holds nothing never matches, not even an empty
        // text.
        for (size_t i = 0; i < m_Entries.size(); ++i)
            if (m_Entries[i].playFabId() == i_PlayFabId)
                return static_cast<int>(i);
        return -1;
    }
    int minPosition() const { return m_Entries.empty() ? -1 : m_Entries.front().position(); }
    int maxPosition() const { return m_Entries.empty() ? -1 : m_Entries.back().position(); }

    void Add(std::optional<Entry> i_Entry, bool i_Sort)
    {
        if (!i_Entry)
            return;
        m_Entries.push_back(std::move(*i_Entry));
        // Lowered even if the new row happens to fit the order, because its position has not been
        // renumbered yet.
        m_IsSorted = false;
        if (i_Sort)
            Sort();
    }

    // Highest value first, in the order a pairwise exchange over every i < j leaves equal
    // values; then positions renumbered from the lowest one held.
    void Sort()
    {
        const auto higher = [](const Entry& a, const Entry& b) { return a.statValue() > b.statValue(); };
        // Only saves the quadratic pass, as a list already in descending order would see no
        // exchange. Otherwise the exchange can reverse equal values: A=5, B=5, C=9 swaps A with C
        // and ends as C, B, A. A stable sort would give C, A, B instead, so replacing the loops
        // changes how ties are ranked.
        if (!std::is_sorted(m_Entries.begin(), m_Entries.end(), higher))
        {
            // Written as i + 1 < size because size - 1 would wrap around for an empty list.
            for (size_t i = 0; i + 1 < m_Entries.size(); ++i)
                for (size_t j = i + 1; j < m_Entries.size(); ++j)
                    if (m_Entries[i].statValue() < m_Entries[j].statValue())
                        std::swap(m_Entries[i], m_Entries[j]);
        }
        if (!m_Entries.empty())
        {
            // Renumbering starts at the lowest position held, so a page from the middle of a
            // leaderboard keeps its offset: rows at 12, 10 and 11 become 10, 11 and 12 in value
            // order. Gaps and duplicates disappear, so 0, 1, 1, 7 becomes 0, 1, 2, 3.
            int lowest = m_Entries.front().position();
            for (const Entry& entry : m_Entries)
                lowest = std::min(lowest, entry.position());
            // The unsigned addition wraps near the top of the int range, where a signed one would
            // be undefined.
            for (size_t k = 0; k < m_Entries.size(); ++k)
                m_Entries[k].SetPosition(static_cast<int>(static_cast<uint32_t>(lowest) + static_cast<uint32_t>(k)));
        }
        m_IsSorted = true;
    }

    // Rows of the other page update the row of the same account or are appended.
    template <typename OtherPage>
    void Merge(const ksLeaderboardEntryList<OtherPage>& i_Other, bool i_Sort)
    {
        // An empty page leaves rows and flag untouched, and no sort happens even if i_Sort is
        // true.
        if (i_Other.count() == 0)
            return;
        for (int i = 0; i < i_Other.count(); ++i)
        {
            const auto& other = *i_Other.Get(i);
            int index = -1;
            // The search also covers rows appended earlier in this merge, so an account listed
            // twice in the other page ends up as one row with the later values. Two ids that both
            // hold nothing count as equal here, unlike in FindIndexOf.
            for (size_t k = 0; k < m_Entries.size() && index < 0; ++k)
                if (m_Entries[k].playFabId() == other.playFabId())
                    index = static_cast<int>(k);
            if (index < 0)
            {
                Entry added;
                added.SetPlayFabId(other.playFabId());
                m_Entries.push_back(std::move(added));
                // Kept as an index because push_back may reallocate and would invalidate a pointer
                // to the row.
                index = count() - 1;
            }
            m_Entries[static_cast<size_t>(index)].CopyMergedFields(other);
        }
        m_IsSorted = false;
        if (i_Sort)
            Sort();
    }

    // Reads a "leaderboard" array: objects become rows, anything else is skipped.
    void Read(const nlohmann::json* i_Array)
    {
        if (i_Array == nullptr)
            return;
        // Rows are added unsorted and ordered once after the loop, which avoids a sort for each
        // row.
        for (const nlohmann::json& element : *i_Array)
            if (element.is_object())
                Add(Entry::BuildFromJson(&element), false);
        // Reached for an empty array too, which therefore counts as sorted, whereas a null array
        // returns earlier and leaves the flag alone.
        Sort();
    }

private:
    std::vector<Entry> m_Entries;
    bool m_IsSorted = false;
};
