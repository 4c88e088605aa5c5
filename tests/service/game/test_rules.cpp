/*
 * Pins down the game rules as plain calls on in-memory values, with no server or session involved.
 * Experience is checked through a table of cases, while the crate and match counters are fed one
 * event after another, so each expectation depends on the events added before it. The read-ahead
 * store is checked the same way: an entry survives refused requests and is gone after the first
 * successful one.
 */
#include "service/game/GameRules.h"

#include <gtest/gtest.h>

namespace
{
GameTitleData Levels(std::vector<GameLevel> i_Levels)
{
    GameTitleData title;
    title.levels = std::move(i_Levels);
    return title;
}
}

TEST(GameRulesTest, ExperienceAdvancesLevelsAsTheClientDoes)
{
    // The rows are out of level order on purpose of the lookup: it has to find a level by its
    // number, not by its position. Each row starts with the level and the points needed to reach
    // it.
    const GameTitleData table = Levels({{4, 100, 0, 0}, {5, 200, 0, 0}, {2, 10, 0, 0}, {3, 10, 0, 0}});
    struct Case
    {
        const GameTitleData* title;
        int64_t level, xp, gain;
        int64_t newLevel, newXp;
    };
    const GameTitleData none;
    // From level 3 the next step is the row of level 4, at 100 points: 50 + 70 = 120 reaches level
    // 4 with 20 left over. At level 5 no row follows, so a level costs one point and 5 + 3 = 8
    // points lead to level 13. A zero or negative gain changes nothing.
    const Case cases[] = {
        {&table, 3, 50, 30, 3, 80},
        {&table, 3, 50, 50, 4, 0},
        {&table, 3, 50, 70, 4, 20},
        {&table, 3, 50, 0, 3, 50},
        {&table, 3, 50, -5, 3, 50},
        {&table, 5, 5, 3, 13, 0}, // past the table: the points held count towards the next level
        {&none, 1, 0, 4, 5, 0},   // without title data every level costs a point
    };
    for (const Case& c : cases)
    {
        const LevelProgress progress = AddExperience(*c.title, c.level, c.xp, c.gain);
        EXPECT_EQ(progress.level, c.newLevel) << c.level << " " << c.xp << " +" << c.gain;
        EXPECT_EQ(progress.xp, c.newXp) << c.level << " " << c.xp << " +" << c.gain;
        EXPECT_EQ(progress.levelsGained, c.newLevel - c.level);
    }
}

TEST(GameRulesTest, CrateCountersKeepTheirStreaks)
{
    CrateSet set;
    set.AddCrate("c", 3);
    EXPECT_EQ(set.streakResult.Get(3), 1);
    EXPECT_EQ(set.streakNotResult.Get(1), 1);
    // A different result ends the running streak of 3 and starts its "not" streak at 1; for result
    // 2 the opposite happens.
    set.AddCrate("c", 2);
    EXPECT_EQ(set.streakResult.Get(3), 0);
    EXPECT_EQ(set.streakNotResult.Get(3), 1);
    EXPECT_EQ(set.streakResult.Get(2), 1);
    EXPECT_EQ(set.streakNotResult.Get(2), 0);
    // A result of 0 becomes the last result but must leave the count already held for result 2
    // untouched.
    set.AddCrate("c", 0);
    EXPECT_EQ(set.lastResult, 0);
    EXPECT_EQ(set.forResult.Get(2).Get("c"), 1);
}

TEST(GameRulesTest, MatchCountersKeepTheirStreaks)
{
    AdditionalSet set;
    set.AddMatch(1, "w", true);
    set.AddMatch(1, "w", false);
    set.AddMatch(1, "w", false);
    EXPECT_EQ(set.matchForCategory.Get(4), 3);
    EXPECT_EQ(set.winForCategory.Get(1), 1);
    EXPECT_EQ(set.winStreakForCategory.Get(1), 1); // a loss leaves the category's win streak
    EXPECT_EQ(set.loseStreakForCategory.Get(1), 1);
    // For the weapon a loss resets the win streak, and the two losses in a row count up to 2.
    EXPECT_EQ(set.winStreakForWeapon.Get("w"), 0);
    EXPECT_EQ(set.loseStreakForWeapon.Get("w"), 2);
}

TEST(GameRulesTest, AValueReadAheadIsTakenOnlyWhileItIsWhatIsStoredAndOnlyOnce)
{
    GameReadAhead ahead;
    ahead.Add(GameReadAhead::Source::PlayerData, "Victories", R"({"match":"1"})");
    ahead.Add(GameReadAhead::Source::State, "openMatch", "not json");
    // Another call changed it since: the writer parses what it finds stored.
    EXPECT_FALSE(ahead.Take(GameReadAhead::Source::PlayerData, "Victories", R"({"match":"2"})"));
    // The source is part of the key: the same name and text under State finds nothing. Neither
    // refused request uses up the entry, so the next one still gets it.
    EXPECT_FALSE(ahead.Take(GameReadAhead::Source::State, "Victories", R"({"match":"1"})"));
    const std::optional<nlohmann::json> taken = ahead.Take(GameReadAhead::Source::PlayerData, "Victories", R"({"match":"1"})");
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, nlohmann::json({{"match", "1"}}));
    EXPECT_FALSE(ahead.Take(GameReadAhead::Source::PlayerData, "Victories", R"({"match":"1"})"));
    // Text that doesn't parse is still handed out, as a discarded value, so a taker has to test
    // is_discarded() before using it.
    const std::optional<nlohmann::json> broken = ahead.Take(GameReadAhead::Source::State, "openMatch", "not json");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->is_discarded());
}
