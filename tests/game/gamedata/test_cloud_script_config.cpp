/*
 * Checks how the cloud script settings are parsed from JSON and looked up. A parse first returns
 * the object to its defaults, then reads the common values, groups and method details; a value of
 * the wrong kind stops it with an exception. Lookups clamp a backoff index into its list, but
 * return null for an unknown name or a group position out of range. The last test checks that the
 * owning catalogue clears the same object instead of replacing it.
 */
#include "game/backend/data/JsonReadError.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/ksTDCloudScriptConfig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Starts at index -1 to cover clamping at the low end, so the result has i_Count + 1 values: a
// count of 5 gives the waits for -1 to 4.
std::vector<float> Waits(const ksTDCloudScriptConfig& i_Config, int i_Count)
{
    std::vector<float> waits;
    for (int i = -1; i < i_Count; ++i)
        waits.push_back(i_Config.GetBackoff(i));
    return waits;
}
}

TEST(CloudScriptConfig, DefaultsHoldWithoutADocumentOrWithoutCommon)
{
    for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>("null"),
                                                  std::optional<std::string>(R"({"groups":[]})")})
    {
        ksTDCloudScriptConfig config;
        // Sets values other than the defaults first, so the checks show that even a parse with
        // nothing to read resets the object.
        config.SetRate(1, 1.0f);
        config.AddBackoff(3.0f);
        config.Parse(text);
        EXPECT_EQ(config.maxRequests(), 5);
        EXPECT_EQ(config.maxTime(), 10.0f);
        EXPECT_EQ(config.waitTimeBetweenRequests(), 0.0f);
        EXPECT_FALSE(config.resetAllBackoffOnSuccess());
        EXPECT_EQ(config.GetBackoff(0), 0.0f);
        EXPECT_EQ(config.GetBackoff(4), 0.0f);
    }
}

TEST(CloudScriptConfig, CommonValuesAreTextAndMissingOnesReadZero)
{
    ksTDCloudScriptConfig config;
    // The flag is read without regard to case or surrounding spaces. The wait may be a JSON
    // number, while max_requests has to be text, as the wrong-kind cases below show.
    config.Parse(R"({"common":{"reset_all_backoff_on_success":" True ","wait_between_requests":0.5,"max_requests":"3",
                                "max_time":"12.5","backoff":["2","4","8"]}})");
    EXPECT_TRUE(config.resetAllBackoffOnSuccess());
    EXPECT_EQ(config.waitTimeBetweenRequests(), 0.5f);
    EXPECT_EQ(config.maxRequests(), 3);
    EXPECT_EQ(config.maxTime(), 12.5f);
    EXPECT_EQ(Waits(config, 5), (std::vector<float>{2, 2, 4, 8, 8, 8})) << "indices clamp into the list";

    config.Parse(R"({"common":{"backoff":[2,"x","1e1",null]}})");
    EXPECT_EQ(config.maxRequests(), 0) << "a present common replaces the defaults";
    EXPECT_EQ(config.maxTime(), 0.0f);
    EXPECT_EQ(Waits(config, 4), (std::vector<float>{0, 0, 0, 10, 0})) << "non-text or unreadable waits give 0";
}

TEST(CloudScriptConfig, GroupsAndMethodDetailsAreFoundByExactName)
{
    ksTDCloudScriptConfig config;
    // Entries that are not objects are dropped and do not take up a position: three groups remain
    // without "skip", and four method details without 7. The unnamed group therefore sits at
    // position 2 and can be reached only by position.
    config.Parse(R"({"groups":[{"group_name":"Shop","backoff":["1","3"]},"skip",{"group_name":"Shop","backoff":["9"]},{"backoff":["5"]}],
                     "method_details":[{"method_name":"PurchaseCrate","group":"Shop"},{"method_name":"EnterScenery"},7,
                                       {"method_name":"PurchaseCrate","group":"Other"},{"method_name":null,"group":3}]})");
    ASSERT_EQ(config.groupCount(), 3);
    ASSERT_EQ(config.methodDetailCount(), 4);
    ASSERT_NE(config.GetGroup("Shop"), nullptr);
    EXPECT_EQ(config.GetGroup("Shop")->GetBackoff(7), 3.0f) << "the first group of the name";
    EXPECT_EQ(config.GetGroup("shop"), nullptr);
    EXPECT_EQ(config.GetGroup(""), nullptr) << "an empty name finds no group, not the unnamed one";
    EXPECT_EQ(config.GetGroup(2)->GetBackoff(-3), 5.0f);
    EXPECT_EQ(config.GetGroup(3), nullptr);
    EXPECT_EQ(config.GetMethodDetail("PurchaseCrate")->group(), "Shop");
    EXPECT_EQ(config.GetMethodDetail("EnterScenery")->group(), "");
    EXPECT_EQ(config.GetMethodDetail(3)->methodName(), "") << "a non-text name names nothing";
    EXPECT_EQ(config.GetMethodDetail("Missing"), nullptr);
}

TEST(CloudScriptConfig, AWrongKindEndsTheParseKeepingWhatWasRead)
{
    struct Case
    {
        const char* text;
        int groups;
    };
    // Group B fails on its text backoff before it is added, so only A, read earlier, remains. A
    // caller that catches the error is left with a partly filled object.
    for (const Case& c : {Case{R"({"common":{"max_requests":5}})", 0}, Case{"{not json", 0}, Case{"[1,2]", 0},
                          Case{R"({"common":"fast"})", 0}, Case{R"({"groups":[{"group_name":"A"},{"group_name":"B","backoff":"2"}]})", 1},
                          Case{R"({"common":{"reset_all_backoff_on_success":true}})", 0}})
    {
        ksTDCloudScriptConfig config;
        EXPECT_THROW(config.Parse(std::string(c.text)), JsonReadError) << c.text;
        EXPECT_EQ(config.groupCount(), c.groups) << c.text;
    }
}

TEST(CloudScriptConfig, TheCatalogueClearsTheRecordInPlace)
{
    ksPlayFabTitleData titleData;
    titleData.Initialize();
    ksTDCloudScriptConfig& config = titleData.cloudScriptConfig();
    config.Parse(R"({"common":{"max_requests":"2","max_time":"1","backoff":["1"]},"groups":[{"group_name":"A"}]})");
    titleData.ClearData();
    // The address must stay the same, because code may hold a reference to the settings across a
    // clear.
    EXPECT_EQ(&titleData.cloudScriptConfig(), &config);
    EXPECT_EQ(config.maxRequests(), 5);
    EXPECT_EQ(config.groupCount(), 0);
    EXPECT_EQ(config.backoffCount(), 0);
}
