#pragma once
#include "game/gamedata/catalogue/ballistics/ksTDBallisticTable.h"
#include "game/gamedata/catalogue/ballistics/ksTDTrajectoryEntry.h"

// A bullet-drop table of "WeaponTrajectory", one value per 10-metre step.
class ksTDTrajectory : public ksTDBallisticTable<ksTDTrajectoryEntry>
{
public:
    using ksTDBallisticTable::ksTDBallisticTable;
};
