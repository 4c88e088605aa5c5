#pragma once
#include "engine/core/Math.h"

#include <algorithm>
#include <vector>

// Colour thresholds of a bar: the first level, in list order, whose threshold is above the
// filled fraction gives the colour; past every threshold, the last level's.
class ksUIBarAppearance
{
public:
    struct Level
    {
        float m_Threshold = 0.0f;
        Color m_Color = Color::white();
    };

    std::vector<Level> m_Levels;

    Color GetColor(float i_Fraction) const
    {
        if (m_Levels.empty())
            return Color::white();
        const float p = std::clamp(i_Fraction, 0.0f, 1.0f);
        for (const Level& level : m_Levels)
            if (std::clamp(level.m_Threshold, 0.0f, 1.0f) > p)
                return level.m_Color;
        return m_Levels.back().m_Color;
    }
};
