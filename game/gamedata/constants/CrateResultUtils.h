#pragma once
#include "game/gamedata/rules/CrateResult.h"

#include <string>
#include <string_view>

namespace Kestrune
{
// Crate outcomes as written in stored texts.
class CrateResultUtils
{
public:
    // "newweapon", "upgrade" or "repair" in any case; None otherwise.
    static CrateResult GetCrateResult(std::string_view i_Text);
    // "NewWeapon", "Upgrade" or "Repair" (lower-cased on request); "" for None or a value outside 1 to 3.
    static std::string GetCrateResult(CrateResult i_Result, bool i_LowerCase);
};
}
