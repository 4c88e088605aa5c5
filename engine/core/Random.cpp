/*
 * Draws numbers from one shared generator, seeded from the random device on first use until
 * InitState replaces that state.
 */
#include "engine/core/Random.h"

#include <random>

namespace
{
std::mt19937& Generator()
{
    static std::mt19937 s_Generator{std::random_device{}()};
    return s_Generator;
}
}

namespace Random
{
void InitState(uint32_t i_Seed) { Generator().seed(i_Seed); }

int Range(int i_Min, int i_Max)
{
    if (i_Max <= i_Min)
        return i_Min;
    // The distribution includes both ends, hence the minus one: (0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(i_Min, i_Max - 1)(Generator());
}

float Range(float i_Min, float i_Max)
{
    if (i_Max < i_Min)
        std::swap(i_Min, i_Max);
    if (i_Max == i_Min)
        return i_Min;
    const float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
    const float value = i_Min + (i_Max - i_Min) * t;
    // Rounding can carry the sum just past the upper end.
    return value > i_Max ? i_Max : value;
}
}
