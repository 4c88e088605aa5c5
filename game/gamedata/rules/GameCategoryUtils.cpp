/*
 * Converts game categories to and from their names and fetches their display colour and icon from
 * the game data. Parsing reuses the naming switch, so both directions share one set of spellings.
 * A category without a data record falls back to white and no icon.
 */
#include "game/gamedata/rules/GameCategoryUtils.h"

#include "game/gamedata/resources/ksGameData.h"

#include <algorithm>
#include <cctype>

namespace Kestrune
{
namespace
{
bool EqualsIgnoringCase(std::string_view i_A, std::string_view i_B)
{
    // The size check must come first, because std::equal with three iterators would read past a
    // shorter second text. The unsigned char cast keeps tolower defined for negative char values.
    return i_A.size() == i_B.size() && std::equal(i_A.begin(), i_A.end(), i_B.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
}

GameCategory GameCategoryUtils::GetGameCategory(std::string_view i_Name)
{
    // A new category must be added both here and in the naming switch before it can be parsed.
    // "IRON" matches "Iron" and gives Iron.
    for (GameCategory category : {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele, GameCategory::All})
        if (EqualsIgnoringCase(i_Name, GetGameCategory(category, false)))
            return category;
    return GameCategory::None;
}

std::string GameCategoryUtils::GetGameCategory(GameCategory i_Category, bool i_LowerCase)
{
    switch (i_Category)
    {
    case GameCategory::Iron:
        return i_LowerCase ? "iron" : "Iron";
    case GameCategory::Acog:
        return i_LowerCase ? "acog" : "Acog";
    case GameCategory::Tele:
        return i_LowerCase ? "tele" : "Tele";
    case GameCategory::All:
        return i_LowerCase ? "all" : "All";
    default:
        return "";
    }
}

Color GameCategoryUtils::GetGameCategoryColor(GameCategory i_Category)
{
    const ksGameCategoryData* data = ksGameData::GetGameCategoryDataMain(i_Category);
    return data ? data->color() : Color::white();
}

std::shared_ptr<Texture> GameCategoryUtils::GetGameCategoryIcon(GameCategory i_Category)
{
    const ksGameCategoryData* data = ksGameData::GetGameCategoryDataMain(i_Category);
    return data ? data->icon() : nullptr;
}
}
