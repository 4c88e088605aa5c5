#pragma once
#include "game/gamedata/catalogue/ksTDAchievement.h"
#include "game/gamedata/playerdata/ksPDAchievement.h"
#include "game/gamedata/constants/AchievementState.h"

#include <string_view>

namespace Kestrune
{
// Lookups over the achievement catalogue and the player's achievement states.
class AchievementUtils
{
public:
    // The catalogue entry of the id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDAchievement* GetTDAchievement(std::string_view i_AchievementId);
    // The player's record of the id; nothing without player data or the record.
    static ksPDAchievement* GetPDAchievement(std::string_view i_AchievementId);
    // None when the player has no record of the id.
    static AchievementState GetAchievementState(std::string_view i_AchievementId);
};
}
