#pragma once
#include <cstdint>
#include <string>

// Display bounds of one weapon stat ("MinMaxValue"): a card draws (value - min) / (max - min).
class ksTDWeaponValueInterval
{
public:
    explicit ksTDWeaponValueInterval(std::string i_ValueId) : m_ValueId(std::move(i_ValueId)) {}

    const std::string& valueId() const { return m_ValueId; }
    int32_t min() const { return m_Min; }
    void SetMin(int32_t i_Value) { m_Min = i_Value; }
    int32_t max() const { return m_Max; }
    void SetMax(int32_t i_Value) { m_Max = i_Value; }
    // The key the record lists find it by.
    const std::string& id() const { return m_ValueId; }

private:
    std::string m_ValueId;
    int32_t m_Min = 0;
    int32_t m_Max = 0;
};
