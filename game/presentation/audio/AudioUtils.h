/*
 * Stateless conversions that clamp both input and result.
 */
#pragma once
#include <algorithm>
#include <cmath>

// Conversions between linear volume (0..1) and decibels (-80..0).
class AudioUtils
{
public:
    static float LinearToDecibel(float i_Linear)
    {
        const float linear = std::clamp(i_Linear, 0.0f, 1.0f);
        // The logarithm of 0 is minus infinity; 0.0001 is where 20 * log10 reaches -80.
        if (linear <= 0.0001f)
            return -80.0f;
        return std::max(20.0f * std::log10(linear), -80.0f);
    }
    static float DecibelToLinear(float i_Decibels)
    {
        // -20 gives 0.1; -80 or less gives 0.0001, not 0.
        return std::clamp(std::pow(10.0f, std::max(i_Decibels, -80.0f) / 20.0f), 0.0f, 1.0f);
    }
};
