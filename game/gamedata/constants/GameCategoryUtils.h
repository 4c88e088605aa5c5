#pragma once
#include "game/gamedata/constants/GameCategory.h"

#include <string>
#include <string_view>

namespace Kestrune
{
// Sight categories by name.
class GameCategoryUtils
{
public:
    // "iron", "acog", "tele" or "all" in any letter case; None for any other text.
    static GameCategory GetGameCategory(std::string_view i_Name);
    // "Iron", "Acog", "Tele" or "All" (lower-cased on request); "" for None or a value outside 1 to 4.
    static std::string GetGameCategory(GameCategory i_Category, bool i_LowerCase);
};
}
