/*
 * Checks the counters kept for matches and for crates, first through direct calls and then through
 * their stored JSON form. Each set holds totals next to a second group counted since the last
 * purchase, and a reset empties only that second group. The round-trip test serializes both sets,
 * reads them into a fresh object and compares, then feeds in malformed text to see that nothing is
 * half read.
 */
#include "game/gamedata/ksPlayFabPlayerData.h"

#include <gtest/gtest.h>

using nlohmann::ordered_json;
using Kestrune::CrateResult;
using Kestrune::GameCategory;

TEST(MatchCounters, AddMatchAdvancesTotalsStreaksAndTheWeapon)
{
    ksPDAdditionalData counters;
    counters.AddMatch(GameCategory::Iron, "w", true);
    counters.AddMatch(GameCategory::Iron, "w", false);
    // A reference into the counters, so the checks further down see later matches without fetching
    // it again.
    const ksPDPlayerAdditionalData& d = counters.data();
    EXPECT_EQ(d.matchPlayed(), 2);
    EXPECT_EQ(d.GetMatch(GameCategory::Iron), 2);
    EXPECT_EQ(d.GetWin(GameCategory::Iron), 1);
    EXPECT_EQ(d.GetLose(GameCategory::Iron), 1);
    EXPECT_EQ(d.GetWinStreak(GameCategory::Iron), 1) << "a loss leaves the category's win streak";
    EXPECT_EQ(d.GetLoseStreak(GameCategory::Iron), 1);
    EXPECT_EQ(d.GetWinStreak("w"), 0) << "but resets the weapon's";
    EXPECT_EQ(d.GetLoseStreak("w"), 1);
    // A second loss in a row separates the two rules: the category's losing streak stays at 1
    // while the weapon's goes up to 2.
    counters.AddMatch(GameCategory::Iron, "w", false);
    EXPECT_EQ(d.GetLoseStreak(GameCategory::Iron), 1) << "set to 1, not increased";
    EXPECT_EQ(d.GetLoseStreak("w"), 2);
    EXPECT_EQ(d.lastCategoryPlayedStr(), "Iron");
    EXPECT_TRUE(d.GetLastMatchLost("w"));

    // Restarts the counts since the last purchase; the totals go on from 3.
    counters.ResetDataSinceLastPurchase();
    counters.AddMatch(GameCategory::All, "v", true);
    EXPECT_EQ(counters.matchPlayedSinceLastPurchase(), 2) << "All takes the steps for All twice";
    // Three Iron matches plus two for the single All match make 5, while the weapon "v" counts it
    // once.
    EXPECT_EQ(counters.matchPlayed(), 5);
    EXPECT_EQ(counters.GetMatch("v"), 1);

    ksPDPlayerAdditionalData empty;
    // With no match played, the overall flag says lost but the one per category does not.
    EXPECT_TRUE(empty.lastMatchLost());
    EXPECT_FALSE(empty.GetLastMatchLost(GameCategory::All));
    // A negative count reads back as 0.
    empty.SetMatch(GameCategory::Acog, -5);
    EXPECT_EQ(empty.GetMatch(GameCategory::Acog), 0);
}

TEST(CrateCounters, AddCrateTracksCountsAndStreaksByOutcome)
{
    ksPDCrateData crates;
    // A repair also counts as "not a new weapon" and "not an upgrade", and each of these has its
    // own streak.
    crates.AddCrate("c", CrateResult::Repair);
    const ksPDPlayerCrateData& d = crates.data();
    EXPECT_EQ(d.crateRepair(), 1);
    EXPECT_EQ(d.crateNotNewWeapon(), 1);
    EXPECT_EQ(d.crateNotUpgrade(), 1);
    EXPECT_EQ(d.crateRepairStreak(), 1);
    EXPECT_EQ(d.crateNotUpgradeStreak(), 1);
    EXPECT_EQ(d.crateNotNewWeaponStreak(), 1);
    EXPECT_EQ(d.crateBought(), 1);
    // Outcomes given as text are matched without regard to case. The upgrade ends the repair
    // streak and the "not upgrade" streak, and starts their opposites at 1.
    crates.AddCrate("c", std::string_view("UPGRADE"));
    EXPECT_EQ(d.crateRepairStreak(), 0);
    EXPECT_EQ(d.crateNotRepairStreak(), 1);
    EXPECT_EQ(d.crateUpgradeStreak(), 1);
    EXPECT_EQ(d.crateNotUpgradeStreak(), 0);
    EXPECT_EQ(d.crateBought(), 2);
    EXPECT_EQ(d.GetCrateStreak(CrateResult::Repair, "c"), 0);

    crates.AddCrate("dud", CrateResult::None);
    // An unknown outcome text is treated like None: it is remembered as the last crate, but no
    // counter moves and "dud" does not join the ids.
    crates.AddCrate("dud", std::string_view("gold"));
    EXPECT_EQ(d.lastCratePurchased(), "dud");
    EXPECT_EQ(d.lastCrateResult(), CrateResult::None);
    EXPECT_EQ(d.crateBought(), 2) << "no outcome changes only the last crate";
    EXPECT_EQ(d.crateIds(), std::vector<std::string>{"c"});
    EXPECT_EQ(crates.crateBoughtSinceLastPurchase(), 2);
}

TEST(MatchCrateCounters, StoredFormsRoundTrip)
{
    ksPlayFabPlayerData data;
    // The first 59 characters pin the order of the members and show that counts are written as
    // text, each total followed by its count since the last purchase.
    EXPECT_EQ(data.SerializeAdditionalData().substr(0, 59), R"({"matches":"0","matches_slp":"0","wins":"0","wins_slp":"0",)");
    const ordered_json empty = ordered_json::parse(data.SerializeAdditionalData());
    EXPECT_EQ(empty["categories"].size(), 3u);
    EXPECT_EQ(empty["lastMatchLost"], "true");
    EXPECT_EQ(empty["categories"][0]["lastMatchLost"], "false");
    EXPECT_TRUE(empty["weapons"].empty());
    EXPECT_TRUE(ordered_json::parse(data.SerializeCrateData())["crates"].empty());

    // One match and one crate fall before the reset and one of each after it, so the totals and
    // the counts since the purchase differ and cannot be swapped unnoticed.
    data.additionalData().AddMatch(GameCategory::Acog, "w1", true);
    data.additionalData().ResetDataSinceLastPurchase();
    data.additionalData().AddMatch(GameCategory::Tele, "w2", false);
    data.crateData().AddCrate("c2", CrateResult::NewWeapon);
    data.crateData().ResetDataSinceLastPurchase();
    data.crateData().AddCrate("c1", CrateResult::Upgrade);
    const std::string additional = data.SerializeAdditionalData();
    const std::string crates = data.SerializeCrateData();

    ksPlayFabPlayerData copy;
    copy.ParseAdditionalData(additional);
    copy.ParseCratesData(crates);
    // Every counter the reader takes survives; "lastMatchLost" is derived again from the flags,
    // which the reader now holds for every category, so a second pass is exact.
    const ordered_json reread = ordered_json::parse(copy.SerializeAdditionalData());
    const ordered_json written = ordered_json::parse(additional);
    for (const char* member : {"matches", "wins_slp", "winStreak", "loseStreak_slp", "lastWeaponUsed", "lastCategoryPlayed_slp", "lastMatchWon"})
        EXPECT_EQ(reread[member], written[member]) << member;
    ASSERT_EQ(reread["weapons"].size(), 2u);
    EXPECT_EQ(reread["weapons"][1]["loseStreak_slp"], "1");
    EXPECT_EQ(reread["categories"][1]["wins"], "1");
    // Iron was not played, so its flag is written as "false" by the fresh counters and as "true"
    // once they have been read back.
    EXPECT_EQ(written["categories"][0]["lastMatchLost"], "false");
    EXPECT_EQ(reread["categories"][0]["lastMatchLost"], "true");
    ksPlayFabPlayerData again;
    again.ParseAdditionalData(copy.SerializeAdditionalData());
    EXPECT_EQ(again.SerializeAdditionalData(), copy.SerializeAdditionalData());
    EXPECT_EQ(copy.SerializeCrateData(), crates);
    // The ids keep the order in which the crates were first added, not an alphabetical one.
    EXPECT_EQ(copy.crateData().crateIds(), (std::vector<std::string>{"c2", "c1"}));
    EXPECT_EQ(copy.additionalData().lastCategoryPlayedSinceLastPurchase(), GameCategory::Tele);
    EXPECT_EQ(copy.additionalData().GetMatchSinceLastPurchase("w1"), 0);

    // Outside the layout, or not an object: both sets are left empty, never half read.
    for (const char* text : {"[1]", "{\"matches\":3}", "{\"matches\":\"2\",\"weapons\":[5]}", "not json"})
    {
        copy.ParseAdditionalData(std::string(text));
        EXPECT_EQ(copy.additionalData().matchPlayed(), 0) << text;
        EXPECT_TRUE(copy.additionalData().matchForWeaponKeys().empty()) << text;
    }
    // The output starts as "x" to show that the lookup succeeds and overwrites it.
    copy.ParseAdditionalData(std::string("{}"));
    std::string weapon = "x";
    EXPECT_TRUE(copy.additionalData().TryGetLastWeaponUsed(GameCategory::All, weapon)) << "an empty object stores the neutral values";
    EXPECT_EQ(weapon, "");
    copy.ParseCratesData(std::nullopt);
    EXPECT_EQ(copy.crateData().crateBought(), 0);
}
