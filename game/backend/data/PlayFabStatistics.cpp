/*
 * Stores statistics in one list and finds them by a linear search on the name. Name-based calls
 * turn the name into an index through FindIndexOf, and -1 for an unknown name then fails
 * IsValidIndex, which yields the empty record or no change. Set relies on Internal_Add to find or
 * append the record before its value is written.
 */
#include "game/backend/data/PlayFabStatistics.h"

int PlayFabStatistics::FindIndexOf(const std::string& i_Key) const
{
    for (size_t i = 0; i < m_Statistics.size(); ++i)
        if (m_Statistics[i].name() == i_Key)
            return static_cast<int>(i);
    return -1;
}

bool PlayFabStatistics::TryGetStatistic(const std::string& i_Key, PlayFabStatistic& o_Statistic) const
{
    const int index = FindIndexOf(i_Key);
    // The output is overwritten on a miss too, with the empty record.
    o_Statistic = GetStatistic(index);
    return index != -1;
}

bool PlayFabStatistics::TryGetData(int i_Index, int32_t& o_Value) const
{
    o_Value = GetData(i_Index);
    return IsValidIndex(i_Index);
}

int PlayFabStatistics::Internal_Add(const std::string& i_Key, std::optional<uint32_t> i_Version)
{
    const int index = FindIndexOf(i_Key);
    if (index != -1)
    {
        m_Statistics[static_cast<size_t>(index)].SetVersion(i_Version);
        return index;
    }
    // The value starts at 0 until Set writes the real one; the new record is last, hence the index
    // returned.
    m_Statistics.emplace_back(i_Key, 0, i_Version);
    return dataCount() - 1;
}

void PlayFabStatistics::Internal_Set(int i_Index, int32_t i_Value)
{
    if (IsValidIndex(i_Index))
        m_Statistics[static_cast<size_t>(i_Index)].SetValue(i_Value);
}

// The new name must not belong to another record, since FindIndexOf stops at the first match.
void PlayFabStatistics::Internal_Set(int i_Index, const std::string& i_Name)
{
    if (IsValidIndex(i_Index))
        m_Statistics[static_cast<size_t>(i_Index)].SetName(i_Name);
}

void PlayFabStatistics::Internal_Set(int i_Index, int32_t i_Value, std::optional<uint32_t> i_Version)
{
    Internal_Set(i_Index, i_Value);
    if (IsValidIndex(i_Index))
        m_Statistics[static_cast<size_t>(i_Index)].SetVersion(i_Version);
}

void PlayFabStatistics::Internal_Set(int i_Index, const std::string& i_Name, int32_t i_Value)
{
    Internal_Set(i_Index, i_Name);
    Internal_Set(i_Index, i_Value);
}

void PlayFabStatistics::Internal_Set(int i_Index, const std::string& i_Name, int32_t i_Value, std::optional<uint32_t> i_Version)
{
    Internal_Set(i_Index, i_Name);
    Internal_Set(i_Index, i_Value, i_Version);
}

bool PlayFabStatistics::Remove(const std::string& i_Key)
{
    const int index = FindIndexOf(i_Key);
    if (index == -1)
        return false;
    // Later records move down by one, so indexes held from before no longer fit: removing 1 of 0,
    // 1, 2 turns 2 into 1.
    m_Statistics.erase(m_Statistics.begin() + index);
    return true;
}
