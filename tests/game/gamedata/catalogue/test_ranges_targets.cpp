/*
 * Feeds small title-data documents to a fresh ksPlayFabTitleData and reads the ranges, targets and
 * shoot texts back through its stores. A range names its target set by the key of a separate
 * entry, so the tests pass range and set in the same ParseTitleData call. The first two tests pin
 * how accepted documents are read, including the fallback values for absent or odd members. The
 * last one lists documents that must make the parse return false.
 */
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

TEST(RangesAndTargets, RangesGetThePlacementsOfTheirTargetSetWhereverItStands)
{
    ksPlayFabTitleData titleData;
    // Set_A stands ahead of the Scenario entry that names it, so the parse has to find the set by
    // its key and cannot count on having read the range first.
    ASSERT_TRUE(titleData.ParseTitleData({
        PlayFabEntry("Set_A", R"({"targets":[{"targetid":"T1","x":"0","y":"1.5","z":"100","scalex":"1","scaley":"1","scalez":"1"},null,
                                             {"targetid":"T1","x":"0","y":"1.5","z":"100","scalex":"1","scaley":"1","scalez":"1"},{"z":200}]})"),
        PlayFabEntry("Scenario", R"([
            {"id":"Scenario01","scenarioicon":"ic_s01","scena":"Range_Meadow","bet":"100","prize":"250","targetsdistance":"100-200",
             "targetset":"Set_A","win_xp":"30","lose_xp":"10","pareggio_xp":"15","level":"3","training":"0","weaponscat":"iron"},
            {"id":"Scenario02","targetset":"Set_A","prize":"250.5","training":"1","weaponscat":"Tele"},
            {"id":"Scenario03","targetset":"Set_B"},
            {"id":"Scenario04","targetset":"Set_Empty"},
            {"id":"Scenario05"}
        ])"),
        PlayFabEntry("Set_B", R"({"other":1})"),
        PlayFabEntry("Set_Empty", R"({"targets":[]})"),
        PlayFabEntry("ShootText", R"([{"id":"ST1","text":"lbl_shoot_great","color":"FFD700","audiofx":"sfx_great"}])"),
    }));
    const ksTDSceneries& ranges = titleData.sceneries();
    // Scenario05 names no target set and still counts as a range.
    ASSERT_EQ(ranges.sceneriesCount(), 5);
    const ksTDScenery& first = *ranges.GetScenery("Scenario01");
    EXPECT_EQ(first.sceneName(), "Range_Meadow");
    EXPECT_EQ(first.bet(), 100);
    EXPECT_EQ(first.prize(), 250);
    EXPECT_EQ(first.xpOnDraw(), 15);
    EXPECT_EQ(first.entryLevel(), 3);
    EXPECT_FALSE(first.useInTraining());
    EXPECT_EQ(first.category(), Kestrune::GameCategory::Iron);
    // Set_A lists four elements: the null is skipped, the two equal T1 placements both stay, and
    // the one holding just a z is kept, which makes three.
    ASSERT_EQ(first.sceneryTargetCount(), 3) << "equal placements stay two placements";
    EXPECT_EQ(first.GetSceneryTarget(0)->position(), (Vector3{0, 1.5f, 100}));
    EXPECT_EQ(first.GetSceneryTarget(1)->targetId(), "T1");
    EXPECT_EQ(first.GetSceneryTarget(2)->targetId(), "") << "a placement without a target id is kept";
    // Index 3 is one past the last placement and gives null, so callers can probe an index without
    // checking the count first.
    EXPECT_EQ(first.GetSceneryTarget(3), nullptr);

    // Lookup by index follows document order, so index 1 is Scenario02.
    const ksTDScenery& second = *ranges.GetScenery(1);
    // "250.5" is a text, so it does not fail the parse; it just isn't a whole number and reads as
    // 0. A bare JSON number in an integer member does fail, as the last test shows.
    EXPECT_EQ(second.prize(), 0) << "an integer text with decimals";
    EXPECT_TRUE(second.useInTraining());
    ASSERT_EQ(second.sceneryTargetCount(), 3) << "a shared target set gives each range its own placements";
    // This compares addresses, not contents: two ranges pointing at one shared placement would
    // fail here.
    EXPECT_NE(second.GetSceneryTarget(0), first.GetSceneryTarget(0));
    // Three routes to zero placements: a set document without "targets", a set with an empty list,
    // and a range that names no set. None of them fails the parse or drops the range.
    for (const char* id : {"Scenario03", "Scenario04", "Scenario05"})
        EXPECT_EQ(ranges.GetScenery(id)->sceneryTargetCount(), 0) << id;
    EXPECT_EQ(titleData.shootTexts().GetText("ST1")->text(), "lbl_shoot_great") << "keys after the target sets are still parsed";
}

TEST(RangesAndTargets, TargetZonesCombosAndScoreBands)
{
    ksPlayFabTitleData titleData;
    // T1 fills its members only in part, to show which gaps drop an item and which leave a
    // default. T2 and T3 carry nothing but an id and a decimal setting.
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("Target", R"([
        {"id":"T1","prefab":"target_round","hitsfx":"hit_metal","decimalpoints":"1","windmin":"-2","windmax":"3",
         "zone1color":"FF0000","zone1point":"10","zone2color":"00FF00","zone3color":"#0000FF","zone3point":"8",
         "combo2":"1.5","rangepoint1":"8.5;10","rangetext1":"ST_GREAT","rangepoint2":"7","rangepoint3":"1;2;3","rangetext3":"ST_BAD"},
        {"id":"T2","decimalpoints":"-1"},
        {"id":"T3","decimalpoints":"0"}
    ])")}));
    const ksTDTarget& t = *titleData.targets().GetTarget("T1");
    EXPECT_EQ(t.pictureName(), "target_round");
    EXPECT_TRUE(t.useDecimalPoints());
    EXPECT_EQ(t.windMin(), -2);
    // A zone needs both its colour and its points. Zone 2 is dropped and the rest close up, so
    // index 1 below holds zone3 of the document.
    ASSERT_EQ(t.zoneCount(), 2) << "zone 2 lacks its points";
    EXPECT_EQ(t.GetZone(0)->points(), 10);
    // Zone 1 writes its colour without a leading # and zone 3 with one; both forms are accepted.
    EXPECT_EQ(t.GetZone(1)->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(t.GetZone(1)->points(), 8);
    // The combo count stays at five however many the document gives. Index 1 holds "combo2", and
    // index 5 is out of range and reads as 0.
    EXPECT_EQ(t.comboValueCount(), 5);
    EXPECT_EQ(t.GetComboValue(1), 1.5f);
    EXPECT_EQ(t.GetComboValue(5), 0.0f);
    ASSERT_EQ(t.rangeCount(), 6);
    // The text splits at the semicolon: "8.5;10" gives a minimum of 8.5 and a maximum of 10. "7"
    // has no second part, so its maximum is 0.
    EXPECT_EQ(t.GetRange(0)->minPoints(), 8.5f);
    EXPECT_EQ(t.GetRange(0)->maxPoints(), 10.0f);
    EXPECT_EQ(t.GetRange(0)->shootTextId(), "ST_GREAT");
    EXPECT_EQ(t.GetRange(1)->maxPoints(), 0.0f) << "no separator";
    EXPECT_EQ(t.GetRange(1)->shootTextId(), "");
    EXPECT_EQ(t.GetRange(2)->maxPoints(), 2.0f) << "parts after the second are ignored";
    // Only the "1" of T1 switches decimal points on; "-1" and "0" leave them off. Absent zones
    // give an empty list, while the combo and range slots exist even when the document names none.
    for (const char* id : {"T2", "T3"})
    {
        const ksTDTarget& plain = *titleData.targets().GetTarget(id);
        EXPECT_FALSE(plain.useDecimalPoints()) << id;
        EXPECT_EQ(plain.zoneCount(), 0);
        EXPECT_EQ(plain.comboValueCount(), 5);
        EXPECT_EQ(plain.rangeCount(), 6);
    }
    // The raw number survives as -1 although the flag derived from it is false.
    EXPECT_EQ(titleData.targets().GetTarget("T2")->decimalPoints(), -1);
}

TEST(RangesAndTargets, MalformedRangeTargetAndTargetSetDocumentsFail)
{
    // Each row breaks one rule: a number where a text is expected, an unreadable colour, a target
    // set of the wrong shape at one of its levels, or an entry whose value is a JSON object or
    // array instead of document text.
    const std::vector<std::vector<PlayFabEntry>> cases = {
        {PlayFabEntry("Scenario", R"([{"id":"S","bet":100}])")},
        {PlayFabEntry("Target", R"([{"id":"T","rangepoint1":8.5}])")},
        {PlayFabEntry("Target", R"([{"id":"T","zone1color":"red","zone1point":"1"}])")},
        {PlayFabEntry("Scenario", R"([{"id":"S","targetset":"Set"}])"), PlayFabEntry("Set", R"({"targets":{}})")},
        {PlayFabEntry("Scenario", R"([{"id":"S","targetset":"Set"}])"), PlayFabEntry("Set", R"({"targets":[3]})")},
        {PlayFabEntry("Scenario", R"([{"id":"S","targetset":"Set"}])"), PlayFabEntry("Set", R"([])")},
        {PlayFabEntry("Scenario", R"([{"id":"S","targetset":"Set"}])"), PlayFabEntry("Set", nlohmann::json::object())},
        {PlayFabEntry("ShootText", nlohmann::json::array())},
    };
    for (const auto& entries : cases)
    {
        // A new catalogue for each row keeps records and error state of one case out of the next.
        ksPlayFabTitleData titleData;
        EXPECT_FALSE(titleData.ParseTitleData(entries)) << entries.front().name() << " " << entries.back().value().dump();
    }
}
