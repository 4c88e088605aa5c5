/*
 * Checks how the statistics mirror turns gained experience into levels, announces changes, and
 * reads and writes its named values. The level tests load an experience table through the title
 * data parser, set a starting point, call AddXp and compare the level, the points left over and
 * the logged events. The table and the mirror are both reached through ksPlayFabManager, so
 * replacing or clearing the table changes what the next AddXp does.
 */
#include "engine/core/Engine.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/PlayerLevel.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace
{
class Statistics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ksPlayFabManager::InitializeMain();
        m_Stats = ksPlayFabManager::statisticsMain();
        m_Stats->onXpPointsChangedEvent().Subscribe([this](int32_t i_Old, int32_t i_New) { Log("xp", i_Old, i_New); });
        m_Stats->onLevelChangedEvent().Subscribe([this](int32_t i_Old, int32_t i_New) { Log("level", i_Old, i_New); });
    }
    void Log(const char* i_Name, int32_t i_Old, int32_t i_New)
    {
        // Gives entries such as "xp:50>80", so one list records both the values and the order of
        // the two events.
        m_Events.push_back(std::string(i_Name) + ":" + std::to_string(i_Old) + ">" + std::to_string(i_New));
    }
    // An experience table: level -> xp needed to reach it, listed out of order.
    static void Table(std::initializer_list<std::pair<int, int>> i_Levels)
    {
        // Numbers go in as text. Coins and bucks are the same for each level because the tests
        // using this table check only levels and experience.
        json list = json::array();
        for (const auto& [level, xp] : i_Levels)
            list.push_back({{"level", std::to_string(level)}, {"xp", std::to_string(xp)}, {"coins", "10"}, {"bucks", "1"}});
        ksPlayFabManager::titleDataMain()->ParsePlayerLevels(list.dump());
    }
    // Puts the mirror at a known level and experience. The log is cleared last, so whatever the
    // two setters raise does not mix with the events of AddXp.
    void Start(int32_t i_Level, int32_t i_Xp)
    {
        m_Stats->SetLevel(i_Level);
        m_Stats->SetXpPoints(i_Xp);
        m_Events.clear();
    }

    // Declared before the engine, whose configuration takes its address; members are built in
    // declaration order and destroyed in reverse.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ksPlayFabStatistics* m_Stats = nullptr;
    std::vector<std::string> m_Events;
};
}

TEST_F(Statistics, AddXpClimbsTheLevelTable)
{
    EXPECT_EQ(m_Stats->level(), 1) << "before any download";
    Table({{5, 200}, {4, 100}, {6, 0}, {7, -30}, {4, 999}, {9, 50}});
    // The cost asked for at level 3 is the one listed under level 4, the level to be reached.
    EXPECT_EQ(Kestrune::PlayerLevel::ComputeNextLevelXp(3), 100) << "the first entry of a level wins";
    EXPECT_EQ(Kestrune::PlayerLevel::ComputeNextLevelXp(7), 1) << "a level missing from the table costs 1";
    struct Case
    {
        int32_t level, xp, gain;
        int32_t newLevel, newXp;
    };
    // Points held and gained are added, then each level's cost is taken off. 50 + 70 = 120 pays
    // the 100 for level 4 and leaves 20; 50 + 50 pays it exactly, so the level is reached with 0
    // left.
    const std::vector<Case> cases = {
        {3, 50, 30, 3, 80},
        {3, 50, 50, 4, 0},
        {3, 50, 70, 4, 20},
        // Through 4 (50 left), 5 (200), 6 (free), 7 (-30 gives 30 back), 8 (1 point), 9 (50),
        // then one point for each level past the table.
        {3, 50, 300, 38, 0},
        {3, 50, 200, 4, 150},
        {9, 5, 3, 17, 0},  // past the table: the first level takes what 5 points leave, then one point each
        {20, 0, 4, 24, 0},
    };
    for (const Case& c : cases)
    {
        // Both values are set again for each case, so no case builds on the one before.
        Start(c.level, c.xp);
        m_Stats->AddXp(c.gain);
        EXPECT_EQ(m_Stats->level(), c.newLevel) << c.level << "+" << c.gain;
        EXPECT_EQ(m_Stats->xpPoints(), c.newXp) << c.level << "+" << c.gain;
    }

    Start(3, 50);
    m_Stats->AddXp(30);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"xp:50>80", "level:3>3"})) << "both raised, experience first, even unchanged";
    // A gain of zero or less raises neither event, unlike a small gain that leaves the level
    // unchanged.
    for (int32_t gain : {0, -5})
    {
        Start(3, 50);
        m_Stats->AddXp(gain);
        EXPECT_TRUE(m_Events.empty()) << gain;
    }
    // Levels 2 to 9 cost 1 + 1 + 100 + 200 + 0 - 30 + 1 + 50 = 323. The INT32_MAX - 323 points
    // left buy one level each from level 9 on, which gives INT32_MAX - 314.
    Start(1, 0);
    m_Stats->AddXp(INT32_MAX);
    EXPECT_EQ(m_Stats->level(), INT32_MAX - 314) << "a huge gain past the table ends at once";
    // At one point per level the result would be 90 above the largest int32_t.
    Start(INT32_MAX - 10, 0);
    m_Stats->AddXp(100);
    EXPECT_EQ(m_Stats->level(), INT32_MAX) << "held at the limit instead of wrapping";
}

TEST_F(Statistics, WithoutTitleDataEveryLevelCostsOnePoint)
{
    // With the table gone, each level takes the cost of a missing one, so 5 points lift level 2 to
    // level 7.
    ksPlayFabManager::titleDataMain()->ClearData();
    Start(2, 0);
    m_Stats->AddXp(5);
    EXPECT_EQ(m_Stats->level(), 7);
    EXPECT_EQ(m_Stats->xpPoints(), 0);
}

TEST_F(Statistics, ParseStoresTheEightNamesAndAnnouncesEveryValue)
{
    std::vector<std::string> seen;
    m_Stats->onTargetHitChangedEvent().Subscribe([&](int32_t i_Old, int32_t i_New) { seen.push_back("hit " + std::to_string(i_Old) + ">" + std::to_string(i_New)); });
    m_Stats->onMacthPlayedChangedEvent().Subscribe([&](int32_t, int32_t i_New) { seen.push_back("played " + std::to_string(i_New)); });
    // Sets the same value the parse will bring. The log is then emptied, so "hit 4>4" can only
    // come from the parse.
    m_Stats->SetTargetHit(4);
    seen.clear();
    // Nine entries for eight stored names: were "targetHit" accepted, its 99 would replace the 4
    // checked below.
    m_Stats->ParseStatistics(std::vector<PlayFabStatistic>{
        {"targhetHit", 4}, {"targetHit", 99}, {"matchPlayed", 12}, {"globalChartPoint", 7}, {"totalShoot", 30}, {"perfectHit", 2},
        {"matchWon", 6}, {"xpPoint", 15}, {"level", 3}});
    EXPECT_EQ(seen, (std::vector<std::string>{"hit 4>4", "played 12"})) << "an equal value is announced; \"targetHit\" is not a stored name";
    EXPECT_EQ(m_Stats->targetHit(), 4);
    const std::map<std::string, int32_t> written = m_Stats->SerializeData();
    EXPECT_EQ(written, (std::map<std::string, int32_t>{{"globalChartPoint", 7}, {"level", 3}, {"matchPlayed", 12}, {"matchWon", 6},
                                                       {"perfectHit", 2}, {"targhetHit", 4}, {"totalShoot", 30}, {"xpPoint", 15}}));
    m_Stats->ParseStatistics(std::vector<PlayFabStatistic>{{"level", 5}});
    EXPECT_EQ(m_Stats->matchPlayed(), 12) << "absent statistics keep their values";
}

TEST_F(Statistics, TheBuiltInTableAndCatalogueReachTheirStores)
{
    ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
    ASSERT_TRUE(titleData.LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath)) << titleData.lastParseError();
    ASSERT_EQ(titleData.playerLevels().levelCount(), 50);
    const ksTDAchievement* tutorial = titleData.achievements().GetAchievement("Ach029");
    ASSERT_NE(tutorial, nullptr);
    const ksTDAchievement* first = titleData.achievements().GetAchievement(0);
    EXPECT_EQ(first->playStoreId(), "kestrune_ach001");
    EXPECT_EQ(first->category(), Kestrune::GameCategory::All);
    EXPECT_EQ(first->rewardCoins(), 50);

    // From level 1: 100 to reach 2, 155 to reach 3, 220 to reach 4, and 5 points into level 4.
    Start(1, 0);
    // One call carries all 480 points: 475 pay for three levels and 5 remain.
    m_Stats->AddXp(100 + 155 + 220 + 5);
    EXPECT_EQ(m_Stats->level(), 4);
    EXPECT_EQ(m_Stats->xpPoints(), 5);
    int32_t need = 0;
    // This overload writes the cost of going from level 4 to 5 into its second argument.
    Kestrune::PlayerLevel::ComputeNextLevelXp(4, need);
    EXPECT_EQ(need, 295);
}
