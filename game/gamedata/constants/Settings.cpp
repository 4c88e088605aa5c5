/*
 * Builds each category's settings key around the text EnumName returns for it.
 */
#include "game/gamedata/constants/Settings.h"

#include "engine/core/EnumName.h"

namespace Kestrune
{
std::string Settings::GetLastSceneryClickedSettingId(GameCategory i_Category)
{
    return "Last_" + std::string(EnumName(i_Category)) + "_ClickedScenery";
}
}
