#pragma once
#include <string>

class Engine;

// The developers' scene ("TestMenu"), which the login opens instead of the main menu when its
// skip-menu switch is set: a module filler there sets up a ranked match on its own (a range, a
// weapon and an opponent without turns) and opens the game scene, so the match can be played
// and looked at without the menu's road.
class ksTestMenuScene
{
public:
    static void Register(Engine& io_Engine);
    static std::string sceneName();
};
