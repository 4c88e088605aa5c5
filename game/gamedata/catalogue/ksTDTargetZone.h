#pragma once
#include "engine/core/Math.h"

#include <cstdint>

// A scoring zone of a target: the colour marking it on the mask and its points.
class ksTDTargetZone
{
public:
    Color color() const { return m_Color; }
    void SetColor(Color i_Value) { m_Color = i_Value; }
    int32_t points() const { return m_Points; }
    void SetPoints(int32_t i_Value) { m_Points = i_Value; }
    ksTDTargetZone() = default;
    ksTDTargetZone(Color i_Color, int32_t i_Points) : m_Color(i_Color), m_Points(i_Points) {}

private:
    Color m_Color = Color::white();
    int32_t m_Points = 0;
};
