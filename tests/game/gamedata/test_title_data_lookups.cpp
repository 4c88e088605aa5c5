/*
 * Checks lookup by id in the scenery and achievement lists, first on the lists themselves and then
 * through the static utility classes. The utilities read the catalogue of the back-end manager, so
 * they find nothing before it is initialised or after a restart has cleared it.
 */
#include "engine/core/Engine.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/gamedata/rules/SceneryUtils.h"

#include <gtest/gtest.h>

using Kestrune::AchievementUtils;
using Kestrune::SceneryUtils;

namespace
{
class TitleDataLookups : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(TitleDataLookups, ListsFindTheFirstExactIdAndIgnoreMissingRecords)
{
    ksTDSceneries sceneries;
    // A null record is ignored and takes no position, so the three records below occupy 0 to 2 and
    // position 3 is already outside.
    sceneries.AddScenery(nullptr);
    // The duplicate id is kept and counted, but lookup by id returns the first match, at position
    // 0.
    for (const char* id : {"meadow", "quarry", "meadow"})
        sceneries.AddScenery(std::make_unique<ksTDScenery>(id));
    EXPECT_EQ(sceneries.sceneriesCount(), 3);
    EXPECT_EQ(sceneries.FindIndexOf("meadow"), 0);
    EXPECT_EQ(sceneries.FindIndexOf("Meadow"), -1);
    EXPECT_EQ(sceneries.GetScenery("meadow"), sceneries.GetScenery(0));
    EXPECT_EQ(sceneries.GetScenery("dunes"), nullptr);
    for (int outside : {-1, 3})
        EXPECT_EQ(sceneries.GetScenery(outside), nullptr) << outside;

    ksTDAchievements achievements;
    achievements.AddAchievement(nullptr);
    achievements.AddAchievement(std::make_unique<ksTDAchievement>("first_win"));
    EXPECT_EQ(achievements.achievementCount(), 1);
    EXPECT_EQ(achievements.GetAchievement("first_win")->id(), "first_win");
    EXPECT_EQ(achievements.GetAchievement(1), nullptr);
}

TEST_F(TitleDataLookups, NothingWithoutTheCatalogueOrTheRecordAndNothingAfterClearing)
{
    // This has to come before InitializeMain, as it checks that the utilities cope with a missing
    // manager.
    EXPECT_EQ(SceneryUtils::GetTDScenery("meadow"), nullptr) << "back-end layer not initialised";
    EXPECT_EQ(AchievementUtils::GetTDAchievement("first_win"), nullptr);

    ksPlayFabManager::InitializeMain();
    ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
    titleData.sceneries().AddScenery(std::make_unique<ksTDScenery>("meadow"));
    titleData.achievements().AddAchievement(std::make_unique<ksTDAchievement>("first_win"));
    // Comparing pointers shows that the utility returns the catalogue's own record and not a copy.
    EXPECT_EQ(SceneryUtils::GetTDScenery("meadow"), titleData.sceneries().GetScenery(0));
    EXPECT_EQ(AchievementUtils::GetTDAchievement("first_win"), titleData.achievements().GetAchievement(0));
    EXPECT_EQ(SceneryUtils::GetTDScenery("quarry"), nullptr);
    EXPECT_EQ(AchievementUtils::GetTDAchievement(""), nullptr);

    // A restart empties the catalogue, so record pointers obtained before it must not be used
    // afterwards.
    ksPlayFabManager::RestartMain();
    EXPECT_EQ(SceneryUtils::GetTDScenery("meadow"), nullptr);
    EXPECT_EQ(AchievementUtils::GetTDAchievement("first_win"), nullptr);
}
