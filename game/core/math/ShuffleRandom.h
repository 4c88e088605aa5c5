#pragma once
#include <random>

// The pseudo-random source of list shuffles. Derive from it to script the draws.
class ShuffleRandom
{
public:
    // Seeded from the device's entropy source.
    ShuffleRandom();
    explicit ShuffleRandom(int i_Seed);
    virtual ~ShuffleRandom() = default;

    // Uniformly from 0 to i_MaxExclusive - 1.
    virtual int Next(int i_MaxExclusive);

private:
    std::mt19937 m_Engine;
};
