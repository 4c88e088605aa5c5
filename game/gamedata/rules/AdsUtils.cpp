/*
 * Resolves an ad entry id against the title data and reads single values from the entry. The value
 * getters share one lookup, so missing title data and an unknown id both end as 0.
 */
#include "game/gamedata/rules/AdsUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

namespace Kestrune
{
const ksTDAdsEntry* AdsUtils::GetTDAdsEntry(std::string_view i_EntryId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? titleData->ads().GetEntry(i_EntryId) : nullptr;
}

int32_t AdsUtils::GetAdsEntryReward(std::string_view i_EntryId)
{
    const ksTDAdsEntry* entry = GetTDAdsEntry(i_EntryId);
    // A result of 0 does not tell a missing entry from one whose reward is 0.
    return entry ? entry->reward() : 0;
}

int32_t AdsUtils::GetAdsEntrySequence(std::string_view i_EntryId)
{
    const ksTDAdsEntry* entry = GetTDAdsEntry(i_EntryId);
    return entry ? entry->sequence() : 0;
}

float AdsUtils::GetAdsEntryFrequency(std::string_view i_EntryId)
{
    const ksTDAdsEntry* entry = GetTDAdsEntry(i_EntryId);
    return entry ? static_cast<float>(entry->frequency()) : 0.0f;
}
}
