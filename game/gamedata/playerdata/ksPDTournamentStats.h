#pragma once
#include <cstdint>

// Two tournament counters of the player data. The stored key is recognised but not read,
// so both stay 0.
class ksPDTournamentStats
{
public:
    int32_t currentStat() const { return m_CurrentStat; }
    void SetCurrentStat(int32_t i_Value) { m_CurrentStat = i_Value; }
    int32_t lastPlayerDau() const { return m_LastPlayerDau; }
    void SetLastPlayerDau(int32_t i_Value) { m_LastPlayerDau = i_Value; }

private:
    int32_t m_CurrentStat = 0;
    int32_t m_LastPlayerDau = 0;
};
