#pragma once
#include "game/gamedata/catalogue/ksTDAchievement.h"

#include <string_view>

namespace Kestrune
{
// Lookups over the achievement catalogue.
class AchievementUtils
{
public:
    // The catalogue entry of the id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDAchievement* GetTDAchievement(std::string_view i_AchievementId);
};
}
