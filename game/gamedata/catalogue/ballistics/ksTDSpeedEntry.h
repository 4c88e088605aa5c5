#pragma once
#include <cstdint>

// One step of a bullet-speed table: the distance in metres and the table's value there.
class ksTDSpeedEntry
{
public:
    ksTDSpeedEntry(int32_t i_Key, int32_t i_Value) : m_Key(i_Key), m_Value(i_Value) {}

    int32_t key() const { return m_Key; }
    int32_t value() const { return m_Value; }

private:
    int32_t m_Key;
    int32_t m_Value;
};
