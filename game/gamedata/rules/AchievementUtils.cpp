/*
 * Finds an achievement's catalogue entry in the title data and its record in the player data. The
 * two sources are independent, so one lookup can succeed while the other gives null.
 */
#include "game/gamedata/rules/AchievementUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDAchievement* AchievementUtils::GetTDAchievement(std::string_view i_AchievementId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->achievements().GetAchievement(i_AchievementId) : nullptr;
}

ksPDAchievement* AchievementUtils::GetPDAchievement(std::string_view i_AchievementId)
{
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    return playerData ? playerData->achievements().GetAchievement(i_AchievementId) : nullptr;
}

AchievementState AchievementUtils::GetAchievementState(std::string_view i_AchievementId)
{
    // The state comes from the player's record alone; the catalogue is not asked whether the id
    // exists.
    const ksPDAchievement* achievement = GetPDAchievement(i_AchievementId);
    return achievement ? achievement->state() : AchievementState::None;
}
}
