#pragma once
#include "game/gamedata/catalogue/metagame/ksTDAdsEntry.h"

#include <cstdint>
#include <string_view>

namespace Kestrune
{
// Lookups over the rewarded-ad bonuses of title data.
class AdsUtils
{
public:
    // The entry of exactly that id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDAdsEntry* GetTDAdsEntry(std::string_view i_EntryId);
    // Percent per ad watched; 0 for an unknown entry.
    static int32_t GetAdsEntryReward(std::string_view i_EntryId);
    // Ads per cycle; 0 for an unknown entry.
    static int32_t GetAdsEntrySequence(std::string_view i_EntryId);
    // Cool-down seconds; 0 for an unknown entry.
    static float GetAdsEntryFrequency(std::string_view i_EntryId);
};
}
