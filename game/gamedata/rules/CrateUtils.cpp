/*
 * Looks a crate up by id in the current title data, giving null while no title data exists.
 */
#include "game/gamedata/rules/CrateUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDCrate* CrateUtils::GetTDCrate(std::string_view i_CrateId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->crates().GetCrate(i_CrateId) : nullptr;
}
}
