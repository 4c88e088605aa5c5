#include "game/gamedata/constants/CrateResultUtils.h"

#include <algorithm>
#include <cctype>

namespace Kestrune
{
CrateResult CrateResultUtils::GetCrateResult(std::string_view i_Name)
{
    std::string lower(i_Name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (CrateResult result : {CrateResult::NewWeapon, CrateResult::Upgrade, CrateResult::Repair})
        if (lower == GetCrateResult(result, true))
            return result;
    return CrateResult::None;
}

std::string CrateResultUtils::GetCrateResult(CrateResult i_Result, bool i_LowerCase)
{
    switch (i_Result)
    {
    case CrateResult::NewWeapon:
        return i_LowerCase ? "newweapon" : "NewWeapon";
    case CrateResult::Upgrade:
        return i_LowerCase ? "upgrade" : "Upgrade";
    case CrateResult::Repair:
        return i_LowerCase ? "repair" : "Repair";
    default:
        return "";
    }
}
}
