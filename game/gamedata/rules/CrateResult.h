#pragma once

namespace Kestrune
{
// What a crate gave.
enum class CrateResult
{
    None = 0,
    NewWeapon = 1,
    Upgrade = 2,
    Repair = 3,
};
}
