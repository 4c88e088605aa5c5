/*
 * Turns a crate's outcome into changes to the player's data and works out which sceneries it
 * opens. The caller reads the level once, passes it to Apply and then to CollectUnlockedSceneries.
 * That order matters: the collection counts the weapons owned, so a new weapon must already have
 * been given. No state is kept here between the calls; they meet only through the player's data.
 */
#include "game/menu/store/ksMenuCrateRewards.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/presentation/analytics/GA.h"

using Kestrune::CrateResult;
using Kestrune::WeaponUtils;

int ksMenuCrateRewards::PlayerLevel()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return statistics ? statistics->level() : 1;
}

std::string ksMenuCrateRewards::Apply(const Outcome& i_Outcome, int i_Level)
{
    const std::string level = std::to_string(i_Level);
    std::string word;
    switch (i_Outcome.result)
    {
    case CrateResult::NewWeapon:
        GA::NewDesignEventMain({"CRATES", "TotalNewWeapon"});
        GA::NewDesignEventMain({"CRATES", i_Outcome.crateId, "NewWeapon", i_Outcome.weaponId, level});
        WeaponUtils::GiveWeaponToPlayer(i_Outcome.weaponId);
        word = "NewWeapon";
        break;
    case CrateResult::Upgrade:
        GA::NewDesignEventMain({"CRATES", "TotalUpgrade"});
        GA::NewDesignEventMain({"CRATES", i_Outcome.crateId, "Upgrade", i_Outcome.weaponId, i_Outcome.propertyId});
        GA::NewDesignEventMain({"CRATES", "LVLUpgrade", level, i_Outcome.crateId, i_Outcome.weaponId});
        WeaponUtils::UpgradePlayerWeapon(i_Outcome.weaponId, i_Outcome.propertyId);
        word = "Upgrade";
        break;
    case CrateResult::Repair:
        GA::NewDesignEventMain({"CRATES", "TotalFullRepair"});
        GA::NewDesignEventMain({"CRATES", i_Outcome.crateId, "FullRepair", i_Outcome.weaponId, level});
        WeaponUtils::RepairPlayerWeapon(i_Outcome.weaponId);
        word = "FullRepair";
        break;
    // No weapon is touched and word stays empty, yet the LVLPlayer event below is still sent, with
    // an empty last part.
    case CrateResult::None:
        break;
    }
    GA::NewDesignEventMain({"CRATES", "LVLPlayer", level, i_Outcome.crateId, word});
    for (const std::string& achievement : i_Outcome.achievements)
        ksAchievementUnlocker::UnlockMain(achievement);
    return word;
}

std::vector<std::string> ksMenuCrateRewards::CollectUnlockedSceneries(const Outcome& i_Outcome, int i_Level)
{
    std::vector<std::string> ids;
    if (i_Outcome.result != CrateResult::NewWeapon)
        return ids;
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(i_Outcome.weaponId);
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    // A missing piece gives an empty list, so the caller has nothing to announce.
    if (!weapon || !titleData || !playerData)
        return ids;
    const Kestrune::GameCategory category = weapon->category();
    // A count of 2 means an earlier weapon had already opened the category, so nothing is new.
    // Counted before Apply, a first weapon would show 0 and be turned away as well.
    if (WeaponUtils::GetPlayerWeaponCount(category) != 1)
        return ids;
    const ksTDSceneries& sceneries = titleData->sceneries();
    for (int i = 0; i < sceneries.sceneriesCount(); ++i)
    {
        const ksTDScenery* scenery = sceneries.GetScenery(i);
        if (!scenery || scenery->useInTraining() || scenery->id() == Kestrune::SceneryUtils::s_TutorialSceneryId)
            continue;
        // The entry level is inclusive: at level 5 a scenery of entry level 5 passes and one of 6
        // is skipped.
        if (scenery->entryLevel() > i_Level || scenery->category() != category)
            continue;
        if (playerData->victories().GetMatchForScenery(scenery->id()) != 0)
            continue;
        ids.push_back(scenery->id());
    }
    return ids;
}
