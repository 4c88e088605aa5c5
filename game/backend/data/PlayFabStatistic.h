/*
 * Carries one statistic by value between answers, the cache and callers, so changing a copy
 * obtained from PlayFabStatistics leaves the cached record as it was.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A player statistic as the back-end caches keep it: name, value and optional version.
class PlayFabStatistic
{
public:
    PlayFabStatistic() = default;
    PlayFabStatistic(std::string i_Name, int32_t i_Value, std::optional<uint32_t> i_Version = std::nullopt)
        : m_Name(std::move(i_Name)), m_Value(i_Value), m_Version(i_Version)
    {
    }

    const std::string& name() const { return m_Name; }
    int32_t value() const { return m_Value; }
    std::optional<uint32_t> version() const { return m_Version; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    void SetValue(int32_t i_Value) { m_Value = i_Value; }
    void SetVersion(std::optional<uint32_t> i_Version) { m_Version = i_Version; }

private:
    std::string m_Name;
    int32_t m_Value = 0;
    // No version differs from version 0: a downloaded statistic that names none is given 0.
    std::optional<uint32_t> m_Version;
};
