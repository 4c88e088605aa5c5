#pragma once
#include "game/backend/data/PlayFabStatistic.h"

#include <optional>
#include <string>
#include <vector>

// The cache of the player's statistics, in the order each name first arrived.
class PlayFabStatistics
{
public:
    int dataCount() const { return static_cast<int>(m_Statistics.size()); }
    int FindIndexOf(const std::string& i_Key) const;
    bool HasKey(const std::string& i_Key) const { return FindIndexOf(i_Key) != -1; }
    bool IsValidIndex(int i_Index) const { return i_Index >= 0 && i_Index < dataCount(); }
    // The empty record (name "", value 0, no version) for an invalid index or unknown name.
    PlayFabStatistic GetStatistic(int i_Index) const { return IsValidIndex(i_Index) ? m_Statistics[static_cast<size_t>(i_Index)] : PlayFabStatistic(); }
    PlayFabStatistic GetStatistic(const std::string& i_Key) const { return GetStatistic(FindIndexOf(i_Key)); }
    bool TryGetStatistic(const std::string& i_Key, PlayFabStatistic& o_Statistic) const;
    std::string GetKey(int i_Index) const { return GetStatistic(i_Index).name(); }
    bool TryGetData(int i_Index, int32_t& o_Value) const;
    bool TryGetData(const std::string& i_Key, int32_t& o_Value) const { return TryGetData(FindIndexOf(i_Key), o_Value); }
    int32_t GetData(int i_Index) const { return GetStatistic(i_Index).value(); }
    int32_t GetData(const std::string& i_Key) const { return GetData(FindIndexOf(i_Key)); }
    std::optional<uint32_t> GetVersion(int i_Index) const { return GetStatistic(i_Index).version(); }
    std::optional<uint32_t> GetVersion(const std::string& i_Key) const { return GetVersion(FindIndexOf(i_Key)); }

    void Set(const std::string& i_Key, int32_t i_Value, std::optional<uint32_t> i_Version) { Internal_Set(Internal_Add(i_Key, i_Version), i_Value); }
    // Appends a new name as (key, 0, version); a known name takes the version and keeps its value.
    int Internal_Add(const std::string& i_Key, std::optional<uint32_t> i_Version);
    // Replace the given fields of the record at the index; an invalid index changes nothing.
    void Internal_Set(int i_Index, int32_t i_Value);
    void Internal_Set(int i_Index, const std::string& i_Name);
    void Internal_Set(int i_Index, int32_t i_Value, std::optional<uint32_t> i_Version);
    void Internal_Set(int i_Index, const std::string& i_Name, int32_t i_Value);
    void Internal_Set(int i_Index, const std::string& i_Name, int32_t i_Value, std::optional<uint32_t> i_Version);
    bool Remove(const std::string& i_Key);
    void Clear() { m_Statistics.clear(); }

private:
    std::vector<PlayFabStatistic> m_Statistics;
};
