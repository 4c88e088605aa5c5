/*
 * Keeps JSON documents by string key in a single PlayFabDictionary and forwards each call to it,
 * so the rules for lookup and conversion are the dictionary's own.
 */
#pragma once
#include "game/backend/data/PlayFabDictionary.h"

// The cache of title data: documents of the game by key.
class PlayFabTitleData
{
public:
    int dataCount() const { return m_TitleData.dataCount(); }
    void Set(const std::string& i_Key, nlohmann::json i_Value) { m_TitleData.Set(i_Key, std::move(i_Value)); }
    bool Remove(const std::string& i_Key) { return m_TitleData.Remove(i_Key); }
    void Clear() { m_TitleData.Clear(); }
    bool HasKey(const std::string& i_Key) const { return m_TitleData.HasKey(i_Key); }
    std::string GetKey(int i_Index) const { return m_TitleData.GetKey(i_Index); }
    bool TryGetData(const std::string& i_Key, nlohmann::json& o_Value) const { return m_TitleData.TryGetData(i_Key, o_Value); }
    const nlohmann::json* GetData(const std::string& i_Key) const { return m_TitleData.GetData(i_Key); }
    // A json output variable picks the plain overload above, since a non-template wins an equal
    // match.
    template <typename T>
    bool TryGetData(const std::string& i_Key, T& o_Value) const
    {
        return m_TitleData.TryGetData<T>(i_Key, o_Value);
    }
    // T cannot be deduced, so it must be named; GetData(key) without it gives the pointer form.
    template <typename T>
    T GetData(const std::string& i_Key) const
    {
        return m_TitleData.GetData<T>(i_Key);
    }

private:
    PlayFabDictionary m_TitleData;
};
