#include "game/gamedata/rules/SceneryUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDScenery* SceneryUtils::GetTDScenery(std::string_view i_SceneryId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->sceneries().GetScenery(i_SceneryId) : nullptr;
}
}
