#pragma once

namespace Kestrune
{
// Sight category of weapons and ranges.
enum class GameCategory
{
    None = 0,
    Iron = 1,
    Acog = 2,
    Tele = 3,
    All = 4,
};
}
