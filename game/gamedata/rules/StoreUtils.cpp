/*
 * Looks up a credit shop entry by id in the current title data, giving null while no title data
 * exists.
 */
#include "game/gamedata/rules/StoreUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDCreditShopEntry* StoreUtils::GetTDCreditShopEntry(std::string_view i_EntryId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->creditShop().GetEntry(i_EntryId) : nullptr;
}
}
