#pragma once
#include "engine/core/Math.h"
#include "game/gamedata/constants/GameCategory.h"

#include <memory>

#include <string>
#include <string_view>

class Texture;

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

    // The category's colour and icon from the built-in category database; opaque white and
    // no icon when the database or the category is missing.
    static Color GetGameCategoryColor(GameCategory i_Category);
    static std::shared_ptr<Texture> GetGameCategoryIcon(GameCategory i_Category);
};
}
