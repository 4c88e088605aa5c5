/*
 * Keeps JSON values in a map for lookup and their keys in a list for order; every change updates
 * both, so each key stands exactly once in each.
 */
#include "game/backend/data/PlayFabDictionary.h"

#include <algorithm>

void PlayFabDictionary::Set(const std::string& i_Key, nlohmann::json i_Value)
{
    auto [it, inserted] = m_Data.insert_or_assign(i_Key, std::move(i_Value));
    // Overwriting keeps the key's place: setting A, B and A again leaves the order A, B.
    if (inserted)
        m_Keys.push_back(i_Key);
}

bool PlayFabDictionary::Remove(const std::string& i_Key)
{
    if (m_Data.erase(i_Key) == 0)
        return false;
    // The map held the key, so find cannot return end(), which erase must not be given.
    m_Keys.erase(std::find(m_Keys.begin(), m_Keys.end(), i_Key));
    return true;
}

void PlayFabDictionary::Clear()
{
    m_Keys.clear();
    m_Data.clear();
}

std::string PlayFabDictionary::GetKey(int i_Index) const
{
    return i_Index >= 0 && i_Index < dataCount() ? m_Keys[static_cast<size_t>(i_Index)] : std::string();
}

bool PlayFabDictionary::TryGetData(const std::string& i_Key, nlohmann::json& o_Value) const
{
    const nlohmann::json* value = GetData(i_Key);
    o_Value = value ? *value : nlohmann::json();
    return value != nullptr;
}

const nlohmann::json* PlayFabDictionary::GetData(const std::string& i_Key) const
{
    auto found = m_Data.find(i_Key);
    return found == m_Data.end() ? nullptr : &found->second;
}
