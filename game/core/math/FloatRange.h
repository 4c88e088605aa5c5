#pragma once

// A closed interval of floats set in scene configuration; no order check on its ends.
class FloatRange
{
public:
    FloatRange() = default;
    FloatRange(float i_Min, float i_Max) : m_Min(i_Min), m_Max(i_Max) {}

    float min() const { return m_Min; }
    float max() const { return m_Max; }
    void SetMin(float i_Min) { m_Min = i_Min; }
    void SetMax(float i_Max) { m_Max = i_Max; }

    bool IsValueValid(float i_Value) const { return m_Min <= i_Value && i_Value <= m_Max; }
    float GetValueAt(float i_Percentage) const
    {
        const float p = i_Percentage < 0.0f ? 0.0f : (i_Percentage > 1.0f ? 1.0f : i_Percentage);
        return m_Min + p * (m_Max - m_Min);
    }

private:
    float m_Min = 0.0f;
    float m_Max = 1.0f;
};
