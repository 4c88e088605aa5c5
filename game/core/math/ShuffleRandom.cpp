/*
 * Draws uniform integers from a Mersenne Twister engine that each object owns.
 */
#include "game/core/math/ShuffleRandom.h"

ShuffleRandom::ShuffleRandom() : m_Engine(std::random_device{}()) {}

ShuffleRandom::ShuffleRandom(int i_Seed) : m_Engine(static_cast<std::mt19937::result_type>(i_Seed)) {}

int ShuffleRandom::Next(int i_MaxExclusive)
{
    // The distribution needs an upper bound of at least 0; the engine does not advance here.
    if (i_MaxExclusive <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, i_MaxExclusive - 1)(m_Engine);
}
