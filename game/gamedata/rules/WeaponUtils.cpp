#include "game/gamedata/rules/WeaponUtils.h"

namespace Kestrune
{
WeaponUtils::StatIds WeaponUtils::GetStatIds(const ksPDPlayerWeapon&)
{
    return {};
}
}
