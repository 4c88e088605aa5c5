#pragma once
#include <cstdint>

// The client's copy of the player's eight statistics.
class ksPlayFabStatistics
{
public:
    ksPlayFabStatistics() = default;
    ksPlayFabStatistics(const ksPlayFabStatistics&) = delete;
    ksPlayFabStatistics& operator=(const ksPlayFabStatistics&) = delete;

    // A new player starts at level 1.
    void Initialize() { m_Level = 1; }

    int32_t globalChartPoints() const { return m_GlobalChartPoints; }
    int32_t level() const { return m_Level; }
    int32_t matchPlayed() const { return m_MatchPlayed; }
    int32_t matchWon() const { return m_MatchWon; }
    int32_t perfectHit() const { return m_PerfectHit; }
    int32_t targetHit() const { return m_TargetHit; }
    int32_t totalShot() const { return m_TotalShot; }
    int32_t xpPoints() const { return m_XpPoints; }
    void SetLevel(int32_t i_Level) { m_Level = i_Level; }

private:
    int32_t m_GlobalChartPoints = 0;
    int32_t m_Level = 0;
    int32_t m_MatchPlayed = 0;
    int32_t m_MatchWon = 0;
    int32_t m_PerfectHit = 0;
    int32_t m_TargetHit = 0;
    int32_t m_TotalShot = 0;
    int32_t m_XpPoints = 0; // inside the current level
};
