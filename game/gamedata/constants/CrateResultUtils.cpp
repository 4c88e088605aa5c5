/*
 * Converts crate results to and from their names through one shared table.
 */
#include "game/gamedata/constants/CrateResultUtils.h"

#include "engine/core/TextCase.h"

namespace Kestrune
{
namespace
{
// The position is the enum value, so the order must follow CrateResult. Slot 0 stands for None and
// is skipped by the search.
constexpr std::string_view kCrateResultNames[] = {"", "NewWeapon", "Upgrade", "Repair"};
}

CrateResult CrateResultUtils::GetCrateResult(std::string_view i_Text)
{
    const std::string lower = TextCase::ToLowerInvariant(i_Text);
    for (int value = 1; value <= 3; ++value)
        if (lower == TextCase::ToLowerInvariant(kCrateResultNames[value]))
            return static_cast<CrateResult>(value);
    return CrateResult::None;
}

std::string CrateResultUtils::GetCrateResult(CrateResult i_Result, bool i_LowerCase)
{
    const int value = static_cast<int>(i_Result);
    // Must come before the table access, since a cast enum may hold a number outside the table.
    if (value < 1 || value > 3)
        return "";
    const std::string name(kCrateResultNames[value]);
    return i_LowerCase ? TextCase::ToLowerInvariant(name) : name;
}
}
