#include "game/core/collections/ArrayUtils.h"

#include <algorithm>
#include <cstdint>

float ArrayUtils::Sum(std::span<const float> i_Array)
{
    float sum = 0.0f;
    for (float value : i_Array)
        sum += value;
    return sum;
}

int ArrayUtils::Sum(std::span<const int> i_Array)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    uint32_t sum = 0;
    for (int value : i_Array)
        sum += static_cast<uint32_t>(value);
    return static_cast<int>(sum);
}

int ArrayUtils::CountFlags(std::span<const bool> i_Array) { return static_cast<int>(std::count(i_Array.begin(), i_Array.end(), true)); }

int ArrayUtils::CountFlags(const std::vector<bool>& i_Array) { return static_cast<int>(std::count(i_Array.begin(), i_Array.end(), true)); }

void ArrayUtils::Zero(std::span<float> i_Array) { std::fill(i_Array.begin(), i_Array.end(), 0.0f); }

void ArrayUtils::Zero(std::span<int> i_Array) { std::fill(i_Array.begin(), i_Array.end(), 0); }

void ArrayUtils::Zero(std::span<bool> i_Array) { std::fill(i_Array.begin(), i_Array.end(), false); }

void ArrayUtils::Zero(std::vector<bool>& i_Array) { std::fill(i_Array.begin(), i_Array.end(), false); }
