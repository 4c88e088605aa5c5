/*
 * Tests how design event parts become one colon-joined id, and when design and resource events
 * reach AnalyticsSdk. The fixture clears the recorded events before a test and runs an engine on a
 * manual clock. Ids are checked through return values and captured log lines, sending through the
 * list of events the service recorded.
 */
#include "engine/core/Log.h"
#include "game/presentation/analytics/GA.h"

#include <gtest/gtest.h>

namespace
{
class Analytics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AnalyticsSdk::Get().SetLogPath("");
        AnalyticsSdk::Get().ClearEvents();
    }
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(Analytics, DesignEventIdsAreThePartsJoinedWithColons)
{
    struct Case
    {
        DesignEventParts parts;
        bool truncate;
        std::string id;
        size_t warnings;
    };
    // With truncation on, the first five parts stay and a long part is cut to 16 characters, with
    // one warning per clamped id here. A missing part between two others leaves an empty slot, as
    // in A::B.
    const std::vector<Case> cases = {
        {{"SH_SINGLE", "LevelUp", "7"}, false, "SH_SINGLE:LevelUp:7", 0},
        {{"Single"}, false, "Single", 0},
        {{"a", "b", "c", "d", "e", "f", "g"}, true, "a:b:c:d:e", 1},
        {{"a", "b", "c", "d", "e", "f", "g"}, false, "a:b:c:d:e:f:g", 0},
        {{"A", std::nullopt, "B"}, false, "A::B", 0},
        {{"NEWERROR", "abcdefghijklmnopqrst"}, true, "NEWERROR:abcdefghijklmnop", 1},
        {{}, false, "", 0},
    };
    for (const Case& c : cases)
    {
        // A fresh capture per case, so the line count belongs to that id alone.
        LogCapture capture;
        GA::SetTruncateEventsMain(c.truncate);
        EXPECT_EQ(GA::BuildDesignEventMain(c.parts), c.id);
        EXPECT_EQ(capture.lines().size(), c.warnings) << c.id;
    }
    LogCapture capture;
    GA::SetTruncateEventsMain(true);
    GA::BuildDesignEventMain({"abcdefghijklmnopqrst"});
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "Design event sequence clamped. Original was: abcdefghijklmnopqrst (20)");
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

TEST_F(Analytics, NothingReachesTheServiceUntilSendingIsOn)
{
    GA::NewDesignEventMain({"NEWERROR", "DesyncFromServer", "StoreCoins"});
    GA::NewResourceEventMain(AnalyticsResourceFlow::Source, "coins", 10.0f, "MoneyShop", "entry1");
    EXPECT_TRUE(AnalyticsSdk::Get().events().empty());

    GA::SetSendEventsMain(true);
    GA::NewDesignEventMain(DesignEventParts{});
    EXPECT_TRUE(AnalyticsSdk::Get().events().empty()) << "an empty list sends nothing";
    GA::NewDesignEventMain({"NEWERROR", "DesyncFromServer", "StoreCoins"});
    GA::NewDesignEventMain(GA::BuildDesignEventMain({"MONEY", "Store"}), 250.0f);
    GA::NewResourceEventMain(AnalyticsResourceFlow::Sink, "bucks", 3.0f, "Crate", "crate_gold");
    const auto events = AnalyticsSdk::Get().events();
    // Two design events and one resource event: the calls made before sending was switched on are
    // not delivered late.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["id"], "NEWERROR:DesyncFromServer:StoreCoins");
    EXPECT_EQ(events[1]["value"], 250.0f);
    EXPECT_EQ(events[2]["flow"], "sink");
    EXPECT_EQ(events[2]["itemId"], "crate_gold");
}
