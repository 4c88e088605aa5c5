#pragma once
#include "engine/routine/Coroutine.h"

#include <string>
#include <vector>

class ksMainMenuFSM;

// Announces, one after the other, the ranges a new weapon has opened, each on the menu's
// newly-unlocked-range panel until the player goes on.
class ksMenuSceneryAnnouncements
{
public:
    // Nothing without the panel; ranges the title data no longer knows are skipped.
    static Coroutine Announce(ksMainMenuFSM& io_Menu, std::vector<std::string> i_SceneryIds);
};
