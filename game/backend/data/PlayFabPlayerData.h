/*
 * Wraps a PlayFabDictionary for player data and adds an optional version beside it. Lookups and
 * changes pass straight through, so order, missing keys and type errors behave as in the
 * dictionary. Storing or removing a value leaves the version as it was.
 */
#pragma once
#include "game/backend/data/PlayFabDictionary.h"

#include <cstdint>
#include <optional>

// The cache of the player's stored data: texts by key, with a data version that only
// SetVersion sets.
class PlayFabPlayerData
{
public:
    int dataCount() const { return m_PlayerData.dataCount(); }
    void Set(const std::string& i_Key, nlohmann::json i_Value) { m_PlayerData.Set(i_Key, std::move(i_Value)); }
    bool Remove(const std::string& i_Key) { return m_PlayerData.Remove(i_Key); }
    void Clear()
    {
        m_PlayerData.Clear();
        // The version describes the data just dropped, so an emptied cache reports none.
        m_Version.reset();
    }
    bool HasKey(const std::string& i_Key) const { return m_PlayerData.HasKey(i_Key); }
    std::string GetKey(int i_Index) const { return m_PlayerData.GetKey(i_Index); }
    bool TryGetData(const std::string& i_Key, nlohmann::json& o_Value) const { return m_PlayerData.TryGetData(i_Key, o_Value); }
    // The pointer reaches into the dictionary: setting the same key again changes the value behind
    // it, and removing the key or clearing invalidates it.
    const nlohmann::json* GetData(const std::string& i_Key) const { return m_PlayerData.GetData(i_Key); }
    template <typename T>
    bool TryGetData(const std::string& i_Key, T& o_Value) const
    {
        return m_PlayerData.TryGetData<T>(i_Key, o_Value);
    }
    template <typename T>
    T GetData(const std::string& i_Key) const
    {
        return m_PlayerData.GetData<T>(i_Key);
    }
    std::optional<uint32_t> version() const { return m_Version; }
    void SetVersion(std::optional<uint32_t> i_Version) { m_Version = i_Version; }

private:
    PlayFabDictionary m_PlayerData;
    std::optional<uint32_t> m_Version;
};
