#pragma once
#include <cstdint>

// A closed interval of integers set in scene configuration; no order check on its ends.
class IntRange
{
public:
    IntRange() = default;
    IntRange(int32_t i_Min, int32_t i_Max) : m_Min(i_Min), m_Max(i_Max) {}

    int32_t min() const { return m_Min; }
    int32_t max() const { return m_Max; }
    void SetMin(int32_t i_Min) { m_Min = i_Min; }
    void SetMax(int32_t i_Max) { m_Max = i_Max; }

    bool IsValueValid(int32_t i_Value) const { return m_Min <= i_Value && i_Value <= m_Max; }
    // Truncated towards zero, then kept inside [min, max); the top end is reached only at max.
    int32_t GetValueAt(float i_Percentage) const;

private:
    int32_t m_Min = 0;
    int32_t m_Max = 1;
};
