#pragma once
#include <cstdint>

namespace Kestrune
{
// The experience table's rule.
class PlayerLevel
{
public:
    // The experience needed to go from the level to the next: the table's xp of level + 1,
    // or 1 when there is no catalogue or no such entry.
    static void ComputeNextLevelXp(int32_t i_CurrentLevel, int32_t& o_NextLevelXp);
    static int32_t ComputeNextLevelXp(int32_t i_CurrentLevel)
    {
        int32_t xp = 1;
        ComputeNextLevelXp(i_CurrentLevel, xp);
        return xp;
    }
};
}
