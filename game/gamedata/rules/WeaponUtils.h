#pragma once
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"

#include <string>

namespace Kestrune
{
// Rules over the weapons of title data and the weapons the player owns.
class WeaponUtils
{
public:
    // The ids of an owned weapon's current precision, range, zoom and reliability records; ""
    // where there is none.
    struct StatIds
    {
        std::string precision;
        std::string range;
        std::string zoom;
        std::string reliability;
    };
    static StatIds GetStatIds(const ksPDPlayerWeapon& i_Weapon);
};
}
