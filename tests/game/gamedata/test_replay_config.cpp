/*
 * Checks that replay entries are found by scenario name and exact level, both taken from one id,
 * and that a document of the wrong shape is refused.
 */
#include "game/gamedata/catalogue/ksTDReplayConfig.h"

#include <gtest/gtest.h>

TEST(ReplayConfig, EntriesByRangeAndLevel)
{
    ksTDReplayConfig config;
    // The id splits into a name and a level: "Scenario01_005" is Scenario01 at level 5. A suffix
    // that is not a number gives level 0, and a null entry is skipped.
    config.Parse(R"([
        {"idscenario":"Scenario01_005","minrange":"1","maxrange":"9","minscore":"42"},
        {"idscenario":"Scenario01_003","minscore":"7"},
        null,
        {"idscenario":"Scenario02_abc","minscore":"3"},
        {"idscenario":"Abcd","minscore":"1"},
        {"idscenario":"Scenario01_003","minscore":"8"}
    ])");
    const ksTDReplayConfigEntry* entry = config.GetEntry("Scenario01", 5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->minRange(), 1);
    EXPECT_EQ(entry->maxRange(), 9);
    EXPECT_FLOAT_EQ(entry->minScore(), 42.0f);
    EXPECT_FLOAT_EQ(config.GetEntry("Scenario01", 3)->minScore(), 8.0f); // the later entry wins
    EXPECT_EQ(config.GetEntry("Scenario01", 4), nullptr); // no fallback to another level
    EXPECT_FLOAT_EQ(config.GetEntry("Scenario02", 0)->minScore(), 3.0f);
    EXPECT_EQ(config.GetEntry("", 0), nullptr);
    EXPECT_EQ(config.GetEntry("A", 0), nullptr);

    // Parsing without a document drops the entries read before.
    config.Parse(std::nullopt);
    EXPECT_EQ(config.GetEntry("Scenario01", 5), nullptr);
}

TEST(ReplayConfig, DocumentOfTheWrongShapeFails)
{
    ksTDReplayConfig config;
    for (const char* text : {"{}", "[1]", R"([{"idscenario":5}])", R"([{"idscenario":"S_001","minscore":3}])", "nope"})
        EXPECT_ANY_THROW(config.Parse(text)) << text;
}
