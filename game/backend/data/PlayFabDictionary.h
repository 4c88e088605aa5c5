#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

// Values by exact, case-sensitive key, remembering the order in which keys first arrived.
class PlayFabDictionary
{
public:
    int dataCount() const { return static_cast<int>(m_Keys.size()); }
    void Set(const std::string& i_Key, nlohmann::json i_Value);
    bool Remove(const std::string& i_Key);
    void Clear();
    bool HasKey(const std::string& i_Key) const { return m_Data.contains(i_Key); }
    // "" outside the key order.
    std::string GetKey(int i_Index) const;
    bool TryGetData(const std::string& i_Key, nlohmann::json& o_Value) const;
    // Nothing (null) for a missing key.
    const nlohmann::json* GetData(const std::string& i_Key) const;
    // A missing key gives false and T's default; a value of another kind throws
    // nlohmann::json::type_error.
    template <typename T>
    bool TryGetData(const std::string& i_Key, T& o_Value) const
    {
        const nlohmann::json* value = GetData(i_Key);
        o_Value = value ? value->get<T>() : T{};
        return value != nullptr;
    }
    template <typename T>
    T GetData(const std::string& i_Key) const
    {
        T value{};
        TryGetData<T>(i_Key, value);
        return value;
    }

private:
    std::vector<std::string> m_Keys;
    std::map<std::string, nlohmann::json> m_Data;
};
