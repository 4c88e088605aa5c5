#pragma once
#include "game/gamedata/rules/CrateResult.h"

#include <string>
#include <vector>

// What the menu does with a crate the back end has opened, from the shop or from the wheel:
// mirror its weapon outcome in the player's data with its analytics, unlock the achievements
// it brought, and find the ranges a first weapon of its category opens.
class ksMenuCrateRewards
{
public:
    struct Outcome
    {
        std::string crateId;
        Kestrune::CrateResult result = Kestrune::CrateResult::None;
        std::string weaponId;
        std::string propertyId;
        std::vector<std::string> achievements;
    };

    // The statistics' level; 1 without statistics.
    static int PlayerLevel();
    // Gives, upgrades or repairs the weapon locally, sends the outcome's design events and
    // unlocks the achievements in order; the outcome word ("NewWeapon", "Upgrade",
    // "FullRepair", "" for none).
    static std::string Apply(const Outcome& i_Outcome, int i_Level);
    // For a new catalogue weapon: the ranges of its category, in catalogue order, that are not
    // for training nor the tutorial, open at the level, never played, while the player owns
    // exactly one weapon of the category.
    static std::vector<std::string> CollectUnlockedSceneries(const Outcome& i_Outcome, int i_Level);
};
