#include "game/gamedata/rules/AchievementUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDAchievement* AchievementUtils::GetTDAchievement(std::string_view i_AchievementId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->achievements().GetAchievement(i_AchievementId) : nullptr;
}
}
