#pragma once
#include "game/gamedata/catalogue/ballistics/ksTDBallisticTable.h"
#include "game/gamedata/catalogue/ballistics/ksTDSpeedEntry.h"

// A bullet-speed table of "WeaponTrajectory", one value per 10-metre step.
class ksTDSpeed : public ksTDBallisticTable<ksTDSpeedEntry>
{
public:
    using ksTDBallisticTable::ksTDBallisticTable;
};
