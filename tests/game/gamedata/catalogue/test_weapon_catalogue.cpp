/*
 * Parses the weapon documents and the tables they refer to, and checks how each member kind is
 * converted: text, whole number, decimal, flag, category and colour. It also pins two calculations
 * made on parsed records: a weapon's time at an upgrade step, and the ladder record that a step
 * reaches between a first and a last id. Lookup works by id or by position in the document, and
 * the final test lists values that must fail the parse.
 */
#include "game/backend/data/JsonReadError.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

namespace
{
// One title-data entry holding the document as the back end stores it: as text.
bool Parse(ksPlayFabTitleData& io_TitleData, const std::string& i_Key, const std::string& i_Document)
{
    return io_TitleData.ParseTitleData({PlayFabEntry(i_Key, i_Document)});
}
}

TEST(WeaponCatalogue, WeaponMembersReadByTheirKinds)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(Parse(titleData, "Weapons", R"([
        {"id":"Weap01_Acog","name":"Marten 7","menuicon":"ic_w1","sightid":"SightAcog","category":"ACOG","rarity":"Rar02",
         "trajectory":"Traj1","speed":"Speed1","precisionmin":"P2","precisionmax":"P3","precisiontotstep":"4",
         "precisionchance":"12.5","precisionstep":"3","timemin":"20","timestep":"2.5","timetotstep":"4","timemax":"31.5",
         "maintenance":"40","coinsfullrecharge":"300","bucksfullrecharge":"2","basicweapon":"1","try":"0","level":"7"},
        null,
        {"id":"Weap02_Acog","category":"scope","timemin":"20","timestep":"2.5"},
        {"id":"Weap01_Acog","name":"second"}
    ])"));
    const ksTDWeapons& weapons = titleData.weapons();
    // Four elements minus the null one leave three; the repeated id is stored too, although lookup
    // by id does not reach it.
    ASSERT_EQ(weapons.weaponCount(), 3);
    const ksTDWeapon& w = *weapons.GetWeapon("Weap01_Acog");
    EXPECT_EQ(&w, weapons.GetWeapon(0)) << "duplicate ids: the first is found";
    EXPECT_EQ(w.name(), "Marten 7");
    // The category matches whatever its letter case. The unknown "scope" of the second weapon
    // gives None and does not fail the parse.
    EXPECT_EQ(w.category(), Kestrune::GameCategory::Acog);
    EXPECT_EQ(w.precisionTotalStep(), 4);
    // This member is read as a whole number, so "12.5" falls back to 0, while the time members
    // accept decimals.
    EXPECT_EQ(w.precisionChance(), 0.0f) << "an integer text with decimals gives 0";
    EXPECT_EQ(w.precisionStep(), 3.0f);
    EXPECT_EQ(w.timeMax(), 31.5f);
    EXPECT_EQ(w.maintenance(), 40);
    EXPECT_TRUE(w.isBasicWeapon());
    EXPECT_FALSE(w.canTry());
    EXPECT_EQ(w.level(), 7);
    // The time is timemin plus the step times timestep, with the step capped at timetotstep: step
    // 3 gives 20 + 3 * 2.5 = 27.5, and step 9 counts as 4 and gives 30. There is no lower cap, so
    // step -2 gives 15. The timemax of 31.5 plays no part in these results.
    for (auto [step, time] : std::vector<std::pair<int, float>>{{0, 20.0f}, {3, 27.5f}, {4, 30.0f}, {9, 30.0f}, {-2, 15.0f}})
        EXPECT_EQ(w.GetTime(step), time) << step;
    const ksTDWeapon& uncapped = *weapons.GetWeapon(1);
    EXPECT_EQ(uncapped.category(), Kestrune::GameCategory::None);
    // Without timetotstep the step is used as given: 20 + 9 * 2.5 = 42.5.
    EXPECT_EQ(uncapped.GetTime(9), 42.5f) << "no total step count: no cap";
    EXPECT_EQ(uncapped.sightId(), "");
}

TEST(WeaponCatalogue, RaritiesSightsAndLaddersKeepTheirOrderAndValues)
{
    ksPlayFabTitleData titleData;
    // The documents mix texts and bare numbers on purpose: center_y and the first percentage are
    // JSON numbers and are accepted, while some other members, such as the zoom's realvalue, take
    // only texts.
    ASSERT_TRUE(titleData.ParseTitleData({
        PlayFabEntry("Rarity", R"([{"id":"Rar01","name":"lbl_rarity_01","color":"#3FA34D"},{"id":"Rar02","name":"lbl_rarity_02"}])"),
        PlayFabEntry("Sight", R"([{"id":"SightTele","icon":"sight_tele","center_x":"0.5","center_y":0.25,"zoom":"1","zoommasksize":"512"}])"),
        PlayFabEntry("WeaponPrecision", R"([{"id":"P1","percentage":85,"rotationspeed":"1.5"},{"id":"P2","percentage":"85"}])"),
        PlayFabEntry("WeaponZoom", R"([{"id":"Z1","realvalue":"2,5","percentage":"1.5"},{"id":"Z2"}])"),
        PlayFabEntry("WeaponRange", R"([{"id":"R1","range":"400","speedup":"1.2","trajectoryshift":"0.5","power":"3"}])"),
        PlayFabEntry("WeaponReliability", R"([{"id":"L1","percentage":"70","realvalue":"0.7"}])"),
        PlayFabEntry("MinMaxValue", R"([{"id":"Precision","min":"10","max":"100"},{"id":"Time","min":"15"}])"),
    }));
    const ksTDRarity& first = *titleData.rarities().GetRarity("Rar01");
    EXPECT_EQ(first.name(), "lbl_rarity_01");
    // Each pair of hex digits becomes one channel divided by 255, and alpha is 1. A rarity without
    // a colour gets white.
    EXPECT_EQ(first.color(), (Color{0x3F / 255.0f, 0xA3 / 255.0f, 0x4D / 255.0f, 1.0f}));
    EXPECT_EQ(titleData.rarities().GetRarity(1)->color(), Color::white());
    const ksTDSight& sight = *titleData.sights().GetSight("SightTele");
    EXPECT_EQ(sight.center(), (Vector2{0.5f, 0.25f}));
    EXPECT_TRUE(sight.hasZoom());
    EXPECT_EQ(sight.zoomMaskSize(), 512);
    EXPECT_EQ(titleData.precisions().GetPrecision("P1")->percentage(), 85.0f) << "a JSON number";
    EXPECT_EQ(titleData.precisions().GetPrecision("P2")->percentage(), 85.0f) << "a text";
    EXPECT_EQ(titleData.precisions().GetPrecision(0)->rotationSpeed(), 1.5f);
    // On this store GetSight finds a zoom record by its id, while GetZoom takes an index.
    EXPECT_EQ(titleData.zoomCollection().GetSight("Z1")->realValue(), 2.5f) << "decimal comma";
    EXPECT_EQ(titleData.zoomCollection().GetSight("Z1")->percentage(), 1.5f);
    EXPECT_EQ(titleData.zoomCollection().GetZoom(1)->realValue(), 0.0f);
    EXPECT_EQ(titleData.ranges().GetRange("R1")->range(), 400.0f);
    EXPECT_EQ(titleData.ranges().GetRange("R1")->power(), 3.0f);
    EXPECT_EQ(titleData.reliabilities().GetReliability(0)->realValue(), 0.7f);
    EXPECT_EQ(titleData.weaponValueIntervals().GetValueInterval("Precision")->max(), 100);
    // An absent "max" reads as 0, which looks the same as a stored zero; an id that is not in the
    // list gives null instead.
    EXPECT_EQ(titleData.weaponValueIntervals().GetValueInterval("Time")->max(), 0);
    EXPECT_EQ(titleData.weaponValueIntervals().GetValueInterval("Zoom"), nullptr);
}

TEST(WeaponCatalogue, LadderStepIsHeldBetweenTheWeaponsRecordsAndNeverBorrowsAnothers)
{
    ksPlayFabTitleData titleData;
    // Steps count along the order of this document, so the order of the records is part of the
    // data. P1 and P4 lie outside the P2 to P3 span and must not be reached from it.
    ASSERT_TRUE(Parse(titleData, "WeaponPrecision", R"([{"id":"P1"},{"id":"P2"},{"id":"P3"},{"id":"P4"}])"));
    const ksTDPrecisions& ladder = titleData.precisions();
    const struct
    {
        const char* min;
        const char* max;
        int step;
        const char* expected; // nullptr: none
    } cases[] = {
        {"P2", "P3", 0, "P2"}, {"P2", "P3", 1, "P3"}, {"P2", "P3", 5, "P3"}, {"P2", "P3", -1, "P2"},
        {"P2", "Nope", 0, nullptr}, {"P2", "Nope", -1, "P2"},
        // A first id naming no record would count from the list's start into another weapon's records.
        {"Nope", "P3", 0, nullptr}, {"Nope", "P3", 1, nullptr}, {"Nope", "P3", 2, nullptr}, {"Nope", "P3", 9, nullptr},
    };
    // From P2, step 1 is the next record, P3; step 5 is held at P3 and step -1 at P2. With an
    // unknown last id, step 0 finds nothing, but a negative step still gives the first record.
    for (const auto& c : cases)
    {
        const ksTDPrecision* record = ladder.GetAtStep(c.min, c.max, c.step);
        if (c.expected == nullptr)
            EXPECT_EQ(record, nullptr) << c.min << " " << c.max << " " << c.step;
        else
            EXPECT_EQ(record, ladder.GetPrecision(c.expected)) << c.min << " " << c.max << " " << c.step;
    }
}

TEST(WeaponCatalogue, MembersOfTheWrongKindFailTheParse)
{
    // Most rows put a bare JSON value where a text is required. The others have a broken document,
    // a wrong shape, or a colour that is one digit short or holds a letter outside the hex range.
    const struct
    {
        const char* key;
        const char* document;
    } cases[] = {
        {"Weapons", R"([{"id":"W","maintenance":40}])"},
        {"Weapons", R"([{"id":5}])"},
        {"Weapons", R"([{"id":"W"},"W2"])"},
        {"Weapons", R"({"id":"W"})"},
        {"Weapons", "[{"},
        {"WeaponZoom", R"([{"id":"Z","realvalue":2.5}])"},
        {"WeaponPrecision", R"([{"id":"P","percentage":[1]}])"},
        {"Rarity", R"([{"id":"R","color":"12345"}])"},
        {"Rarity", R"([{"id":"R","color":"#12G456"}])"},
        {"Sight", R"([{"id":"S","zoom":true}])"},
        {"MinMaxValue", R"([{"id":"Time","min":15}])"},
    };
    for (const auto& c : cases)
    {
        ksPlayFabTitleData titleData;
        EXPECT_FALSE(Parse(titleData, c.key, c.document)) << c.key << " " << c.document;
        // Besides returning false, each failure has to leave a message behind.
        EXPECT_NE(titleData.lastParseError(), "");
    }
}
