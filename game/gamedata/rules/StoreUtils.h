#pragma once
#include "game/gamedata/catalogue/metagame/ksTDCreditShopEntry.h"

#include <string_view>

namespace Kestrune
{
// Lookups over the coin store of title data.
class StoreUtils
{
public:
    // The entry of exactly that id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDCreditShopEntry* GetTDCreditShopEntry(std::string_view i_EntryId);
};
}
