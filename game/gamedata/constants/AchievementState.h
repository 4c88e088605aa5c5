#pragma once

namespace Kestrune
{
// A player's progress on one achievement; stored in player data as the value minus 1.
enum class AchievementState
{
    None = 0,
    Locked = 1,
    Unlocked = 2,
    Collected = 3,
};
}
