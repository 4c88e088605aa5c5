#pragma once
#include <cstdint>
#include <functional>
#include <memory>

// What the game's server rules take from outside: the time and the random draws. Tests
// replace both, so every draw and every day change is exact.
struct GameEnvironment
{
    // Unix milliseconds (UTC).
    std::function<int64_t()> now;
    // A whole number from 0 to i_Bound - 1, uniformly; i_Bound is at least 1.
    std::function<uint64_t(uint64_t i_Bound)> random;

    // The system clock and a generator seeded from the system's random source.
    static std::shared_ptr<GameEnvironment> System();

    uint64_t Draw(uint64_t i_Bound) const { return i_Bound <= 1 ? 0 : random(i_Bound) % i_Bound; }
};
