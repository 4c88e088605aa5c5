/*
 * Converts sight categories to and from their names through one table, and fetches their colour
 * and icon from the category data in ksGameData.
 */
#include "game/gamedata/constants/GameCategoryUtils.h"

#include "game/gamedata/resources/ksGameData.h"

#include "engine/core/TextCase.h"

namespace Kestrune
{
namespace
{
// Indexed by the enum value, so a new category needs its name at the same position and wider
// bounds in both name functions.
constexpr std::string_view kCategoryNames[] = {"", "Iron", "Acog", "Tele", "All"};
}

GameCategory GameCategoryUtils::GetGameCategory(std::string_view i_Name)
{
    // Both sides are lower-cased before comparing, so "ACOG" matches the entry "Acog" and gives
    // value 2.
    const std::string lower = TextCase::ToLowerInvariant(i_Name);
    for (int value = 1; value <= 4; ++value)
        if (lower == TextCase::ToLowerInvariant(kCategoryNames[value]))
            return static_cast<GameCategory>(value);
    return GameCategory::None;
}

std::string GameCategoryUtils::GetGameCategory(GameCategory i_Category, bool i_LowerCase)
{
    const int value = static_cast<int>(i_Category);
    if (value < 1 || value > 4)
        return "";
    const std::string name(kCategoryNames[value]);
    return i_LowerCase ? TextCase::ToLowerInvariant(name) : name;
}

Color GameCategoryUtils::GetGameCategoryColor(GameCategory i_Category)
{
    // The result may be null, hence the fallback to white.
    const ksGameCategoryData* data = ksGameData::GetGameCategoryDataMain(i_Category);
    return data ? data->color() : Color::white();
}

std::shared_ptr<Texture> GameCategoryUtils::GetGameCategoryIcon(GameCategory i_Category)
{
    const ksGameCategoryData* data = ksGameData::GetGameCategoryDataMain(i_Category);
    return data ? data->icon() : nullptr;
}
}
