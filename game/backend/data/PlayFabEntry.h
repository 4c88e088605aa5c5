#pragma once
#include <nlohmann/json.hpp>

#include <string>

// One value of the back-end data caches under its key, as the service delivered it.
class PlayFabEntry
{
public:
    PlayFabEntry() = default;
    PlayFabEntry(std::string i_Name, nlohmann::json i_Value) : m_Name(std::move(i_Name)), m_Value(std::move(i_Value)) {}

    const std::string& name() const { return m_Name; }
    const nlohmann::json& value() const { return m_Value; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    void SetValue(nlohmann::json i_Value) { m_Value = std::move(i_Value); }
    // The value as T; a value of another kind throws nlohmann::json::type_error.
    template <typename T>
    T GetValue() const
    {
        return m_Value.get<T>();
    }

private:
    std::string m_Name;
    nlohmann::json m_Value;
};
