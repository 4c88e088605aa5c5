/*
 * Feeds small WeaponTrajectory documents through ksPlayFabTitleData and checks how one array
 * splits into drop and speed tables, where the reading of a table stops, and which input makes the
 * whole parse fail. Lookup by position and by nearest key is also checked on tables built by hand.
 */
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

TEST(BallisticTables, EvenElementsAreDropTablesOddOnesSpeedTablesAndHashEndsATable)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("WeaponTrajectory", R"([
        {"id":"Drop1","0":"0","10":"-3","20":"#","30":"9"},
        {"id":"Speed1","0":"800","30":"x","40":"780"},
        {"id":"Drop2"},
        null
    ])")}));
    // Elements 0 and 2 become drop tables and element 1 a speed table; the null at 3 adds nothing
    // and is no failure.
    const ksTDTrajectories& drops = titleData.trajectories();
    ASSERT_EQ(drops.trajectoryCount(), 2);
    const ksTDTrajectory& drop = *drops.GetTrajectory("Drop1");
    // Reading goes through keys 0, 10 and so on and stops at the hash under 20, so the 9 under 30
    // is not reached. An index past the end gives the last value.
    EXPECT_EQ(drop.valueCount(), 2);
    EXPECT_EQ(drop.GetValueByIndex(1), -3);
    EXPECT_EQ(drop.GetValueByIndex(5), -3);
    EXPECT_EQ(drop.GetValueByIndex(-1), 0);
    // Without a hash the table gets its full length, 1020 / 10 + 1 = 103, even though the document
    // gives it no values.
    const ksTDTrajectory& full = *drops.GetTrajectory(1);
    EXPECT_EQ(full.valueCount(), 103) << "keys 0 to 1020, every one present";
    EXPECT_EQ(full.GetEntry(102)->key(), 1020);

    ASSERT_EQ(titleData.speeds().speedCount(), 1);
    const ksTDSpeed& speed = *titleData.speeds().GetSpeed("Speed1");
    EXPECT_EQ(speed.valueCount(), 103);
    EXPECT_EQ(speed.GetValueByIndex(0), 800);
    EXPECT_EQ(speed.GetValueByIndex(3), 0) << "an unreadable value is 0 and the reading goes on";
    EXPECT_EQ(speed.GetValueByIndex(4), 780);
    EXPECT_EQ(speed.GetValueByIndex(1), 0) << "a missing member is 0";
}

TEST(BallisticTables, NearestKeyAndEditing)
{
    ksTDSpeed empty("S");
    EXPECT_EQ(empty.GetValueByIndex(3), 0);
    EXPECT_EQ(empty.GetValue(15), 0);
    EXPECT_EQ(empty.FindBestIndexOf(15), -1);

    ksTDTrajectory table("T");
    table.SetValue(20, 2, false);
    table.SetValue(0, 0, false);
    table.SetValue(10, 1, true);
    EXPECT_EQ(table.GetEntry(0)->key(), 0);
    EXPECT_EQ(table.GetEntry(2)->key(), 20) << "sorted";
    // 15 lies 5 away from both 10 and 20, while 16 is nearer to 20. A key below the first one gets
    // the first value.
    EXPECT_EQ(table.GetValue(15), 1) << "equal distance: the earlier key";
    EXPECT_EQ(table.GetValue(16), 2);
    EXPECT_EQ(table.GetValue(-50), 0);
    table.SetValue(10, 7, true);
    EXPECT_EQ(table.valueCount(), 3) << "an equal key is replaced, not added";
    EXPECT_EQ(table.GetValue(10), 7);
    EXPECT_EQ(table.FindIndexOf(30), -1);
}

TEST(BallisticTables, ValueOfTheWrongKindFailsBothStoresAtOnce)
{
    // Values must be written as text, so the number -3 fails the parse. So does an element that is
    // neither an object nor null.
    ksPlayFabTitleData titleData;
    EXPECT_FALSE(titleData.ParseTitleData({PlayFabEntry("WeaponTrajectory", R"([{"id":"D","10":-3}])")}));
    EXPECT_FALSE(titleData.ParseTitleData({PlayFabEntry("WeaponTrajectory", R"([{"id":"D"},7])")}));
    ksPlayFabTitleData other;
    // A hash under the first key is valid and leaves a table without values.
    EXPECT_TRUE(other.ParseTitleData({PlayFabEntry("WeaponTrajectory", R"([{"id":"D","0":"#"}])")}));
    EXPECT_EQ(other.trajectories().GetTrajectory("D")->valueCount(), 0);
}
