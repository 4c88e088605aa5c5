#pragma once
#include "game/gamedata/catalogue/metagame/ksTDCrate.h"

#include <string_view>

namespace Kestrune
{
// Lookups over the crates of title data.
class CrateUtils
{
public:
    // The crate of exactly that id; nothing without the back-end layer, its catalogue or the id.
    static const ksTDCrate* GetTDCrate(std::string_view i_CrateId);
};
}
