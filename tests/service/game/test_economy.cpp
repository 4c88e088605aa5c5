/*
 * Exercises what a player can buy, collect and redeem: weapon repairs, crates, coin packs,
 * achievement rewards, and coins from a timer or from videos. Tests put a player into a known
 * state through the service's own calls, send one request, parse the answer with the client's
 * result classes and then compare the balances and stored data. A refusal has to leave the player
 * as he was, which is checked by comparing snapshots or the final balances. The sums rest on a new
 * player's 500 coins (currency 01) and 5 bucks (currency 02).
 */
#include "GameServerFixture.h"

#include "game/backend/results/ksBuyStoreCoinsEntryResult.h"
#include "game/backend/results/ksBuyWeaponRepairResult.h"
#include "game/backend/results/ksCollectAchievementResult.h"
#include "game/backend/results/ksCratePurchaseResult.h"
#include "game/backend/results/ksRedeemFreeCoinsResult.h"
#include "game/backend/results/ksRedeemSponsoredFreeCoinsResult.h"

namespace
{
class EconomyTest : public GameServerFixture
{
protected:
    // Replaces the whole weapon list, so a player owns exactly what a case names. The stored value
    // is JSON text rather than a nested object, and it repeats the key playerweapon inside, which
    // is why reads go through Stored(...)["playerweapon"].
    void SetWeapons(const Session& i_Session, const json& i_Weapons)
    {
        Ok("UpdateUserData", {{"Data", {{"playerweapon", json{{"playerweapon", i_Weapons}}.dump()}}}}, i_Session.ticket);
    }

    // Numbers are kept as strings in the stored weapon, so later comparisons expect "10" and not
    // 10.
    static json Weapon(const char* i_Id, const char* i_Maintenance, const char* i_PrecisionStep = "0")
    {
        return {{"weaponId", i_Id}, {"maintenance", i_Maintenance}, {"precisionStep", i_PrecisionStep}};
    }

    ksCratePurchaseResult Purchase(const Session& i_Session, const char* i_Crate)
    {
        const json answer = Result("PurchaseCrate", {{"crateId", i_Crate}}, i_Session.ticket);
        std::optional<ksCratePurchaseResult> result = ksCratePurchaseResult::Build(&answer);
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns one. After a failure the caller goes on with a default
        // result.
        EXPECT_TRUE(result) << answer.dump();
        return result.value_or(ksCratePurchaseResult());
    }
};
}

TEST_F(EconomyTest, RepairChargesTheFullPriceOfAWornWeaponOnly)
{
    struct Case
    {
        json weapons;
        const char* weaponId;
        const char* code;
        int coins, bucks;
    };
    // Coins and bucks are the price the answer must name, and a refusal names 0 for both.
    // Weap01_Iron at 3 costs 50 coins; Weap02_Iron, fully worn at 0, costs 80 coins and 1 buck.
    const Case cases[] = {
        {json::array({Weapon("Weap01_Iron", "3")}), "Weap01_Iron", "OK", 50, 0},
        {json::array({Weapon("Weap01_Iron", "3"), Weapon("Weap02_Iron", "0")}), "Weap02_Iron", "OK", 80, 1},
        {json::array({Weapon("Weap01_Iron", "10")}), "Weap01_Iron", "FAIL", 0, 0},     // nothing to repair
        {json::array({Weapon("Weap01_Iron", "3")}), "Weap02_Iron", "FAIL", 0, 0},      // not owned
        {json::array({Weapon("Weap01_Acog", "1")}), "Weap01_Acog", "FAIL", 0, 0},      // one buck short
        {json::array({Weapon("Weap00_Basic", "0")}), "Weap00_Basic", "FAIL", 0, 0},    // basic weapons do not wear
        {json::array({Weapon("Unknown", "0")}), "Unknown", "FAIL", 0, 0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        // A player per case keeps one repair's charge and counters out of the next case.
        const Session s = NewPlayer("p" + std::to_string(index++));
        SetWeapons(s, c.weapons);
        if (std::string(c.weaponId) == "Weap01_Acog")
        {
            // The repair costs 2 bucks; one is left.
            Ok("SubtractUserVirtualCurrency", {{"VirtualCurrency", "02"}, {"Amount", 4}}, s.ticket);
        }
        // Taken after the weapons and the balance are prepared, so that a difference can only come
        // from the repair call.
        const json before = Snapshot(s);
        const json answer = Result("BuyWeaponRepair", {{"weaponId", c.weaponId}}, s.ticket);
        const std::optional<ksBuyWeaponRepairResult> result = ksBuyWeaponRepairResult::Build(&answer);
        ASSERT_TRUE(result) << answer.dump();
        EXPECT_EQ(result->code(), c.code) << c.weaponId;
        EXPECT_EQ(result->coins(), c.coins) << c.weaponId;
        EXPECT_EQ(result->bucks(), c.bucks) << c.weaponId;
        if (std::string(c.code) == "OK")
        {
            EXPECT_EQ(Balance(s, "01"), 500 - c.coins);
            EXPECT_EQ(Balance(s, "02"), 5 - c.bucks);
            const json weapons = Stored(s, "playerweapon")["playerweapon"];
            for (const json& weapon : weapons)
            {
                // Only the repaired weapon is looked at. Its maintenance goes back to the maximum
                // of its own kind, 10 for Weap01_Iron and 8 for Weap02_Iron.
                if (weapon["weaponId"] == c.weaponId)
                {
                    EXPECT_EQ(weapon["maintenance"], std::string(c.weaponId) == "Weap01_Iron" ? "10" : "8");
                }
            }
            EXPECT_EQ(Stored(s, "AchievementStats")["Esegui_X_Manutenzioni"], "1");
        }
        else
        {
            EXPECT_EQ(Snapshot(s), before) << c.weaponId;
        }
    }
    const Session s = NewPlayer("bad");
    // A missing or non-text weaponId makes the call itself fail, while a weapon that cannot be
    // repaired gets a regular answer with the code FAIL.
    EXPECT_TRUE(Fails("BuyWeaponRepair", json::object(), s.ticket));
    EXPECT_TRUE(Fails("BuyWeaponRepair", {{"weaponId", json::object()}}, s.ticket));
}

TEST_F(EconomyTest, ACrateGivesWhatItsChancesDrawAndRecordsIt)
{
    struct Case
    {
        // Used up from the front: the first number picks the kind of prize by its weight, the
        // following ones pick within that kind. In {10, 70, 0}, 10 is below 50 and gives a new
        // weapon, 70 is past the 60 of Rar01 and so gives Rar02, and 0 takes the first weapon
        // there. 60 falls in the upgrade range of 50 to 79, 90 in the repair range from 80.
        std::deque<uint64_t> draws;
        Kestrune::CrateResult result;
        const char* weaponId;
        const char* statId;
    };
    // Weights: new weapon 50, upgrade 30, repair 20 (of 100); rarities Rar01 60, Rar02 40.
    const Case cases[] = {
        {{10, 0, 0}, Kestrune::CrateResult::NewWeapon, "Weap02_Iron", ""},
        {{10, 70, 0}, Kestrune::CrateResult::NewWeapon, "Weap01_Acog", ""},
        {{60, 0}, Kestrune::CrateResult::Upgrade, "Weap01_Iron", "Precision"},
        {{90, 0}, Kestrune::CrateResult::Repair, "Weap01_Iron", ""},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const Session s = NewPlayer("p" + std::to_string(index++));
        // Maintenance 4 leaves the weapon something to repair and step 0 something to upgrade, so
        // each kind of prize can be given.
        SetWeapons(s, json::array({Weapon("Weap01_Iron", "4")}));
        m_Draws = c.draws;
        const ksCratePurchaseResult result = Purchase(s, "Crate01");
        EXPECT_EQ(result.code(), 200);
        EXPECT_EQ(result.crateId(), "Crate01");
        EXPECT_EQ(result.result(), c.result);
        EXPECT_EQ(result.weaponId(), c.weaponId);
        // The property is compared for upgrades only; the empty statId of the other cases is a
        // filler.
        if (c.result == Kestrune::CrateResult::Upgrade)
        {
            EXPECT_EQ(result.upgradedPropertyId(), c.statId);
        }
        EXPECT_EQ(result.coins(), 100);
        EXPECT_EQ(result.bucks(), 0);
        EXPECT_EQ(Balance(s, "01"), 400);
        const json weapons = Stored(s, "playerweapon")["playerweapon"];
        if (c.result == Kestrune::CrateResult::NewWeapon)
        {
            // The new weapon is appended, so the one the player had stays at index 0. ASSERT stops
            // here because the next line reads index 1.
            ASSERT_EQ(weapons.size(), 2u);
            EXPECT_EQ(weapons[1]["weaponId"], c.weaponId);
            EXPECT_EQ(result.unlockedAchievementCount(), 1); // Ach002: one weapon unlocked
            EXPECT_EQ(Stored(s, "AchievementStats")["Sblocca_X_Armi"], "1");
        }
        if (c.result == Kestrune::CrateResult::Upgrade)
        {
            // An upgrade raises the step from "0" to "1" and also changes the id of the part that
            // belongs to it.
            EXPECT_EQ(weapons[0]["precisionStep"], "1");
            EXPECT_EQ(weapons[0]["precisionId"], "P2");
        }
        if (c.result == Kestrune::CrateResult::Repair)
        {
            EXPECT_EQ(weapons[0]["maintenance"], "10");
        }
        // The purchase is recorded whatever the prize was, with its count kept as text.
        const json crates = Stored(s, "PlayerCratesData");
        EXPECT_EQ(crates["last_crate_purchased"], "Crate01");
        EXPECT_EQ(crates["count"], "1");
        EXPECT_EQ(crates["crates"][0]["id"], "Crate01");
    }
}

TEST_F(EconomyTest, ACrateRefusesWithItsCodesAndChargesNothing)
{
    // Step "2" is the last upgrade and 10, 8 and 6 are the full maintenance of their weapons.
    // Weap00_Basic may stand at "0", because basic weapons do not wear and so offer no repair.
    const Session s = NewPlayer("p");
    // Every weapon owned, fully upgraded and repaired: nothing left to give.
    SetWeapons(s, json::array({Weapon("Weap01_Iron", "10", "2"), Weapon("Weap02_Iron", "8", "2"), Weapon("Weap01_Acog", "6", "2"), Weapon("Weap00_Basic", "0", "2")}));
    struct Case
    {
        const char* crate;
        int code;
    };
    // Crate01 exists but has nothing left for this player (400), and Nope is no known crate (404).
    // The same player serves all cases, since a refusal changes nothing.
    for (const Case& c : {Case{"Crate01", 400}, Case{"Nope", 404}, Case{"CrateGold", 405}})
    {
        const json before = Snapshot(s);
        const ksCratePurchaseResult result = Purchase(s, c.crate);
        EXPECT_EQ(result.code(), c.code) << c.crate;
        EXPECT_TRUE(result.error() && !result.error()->empty());
        EXPECT_EQ(Snapshot(s), before) << c.crate;
    }
    // Login alone does not prepare the player's data as NewPlayer does, so even a crate that
    // exists is answered with 404.
    const Session fresh = Login("not-set-up");
    EXPECT_EQ(Purchase(fresh, "Crate01").code(), 404);
    // An id of the wrong type is a failed call, not an answer with a code.
    EXPECT_TRUE(Fails("PurchaseCrate", {{"crateId", 1}}, s.ticket));
}

TEST_F(EconomyTest, CoinPacksSellForBucks)
{
    const Session s = NewPlayer("p");
    struct Case
    {
        const char* entry;
        const char* code;
        int coins, bucks;
    };
    // The order matters, as one player goes through all the cases: the first C1 spends the 5 bucks
    // he has, so the second C1 is refused for want of money.
    for (const Case& c : {Case{"C1", "OK", 1000, 5}, Case{"C1", "ERROR", 0, 0}, Case{"K1", "ERROR", 0, 0}, Case{"None", "ERROR", 0, 0}})
    {
        const json answer = Result("BuyStoreCoinsEntry", {{"entryId", c.entry}}, s.ticket);
        const std::optional<ksBuyStoreCoinsEntryResult> result = ksBuyStoreCoinsEntryResult::Build(&answer);
        ASSERT_TRUE(result) << answer.dump();
        EXPECT_EQ(result->code(), c.code) << c.entry;
        EXPECT_EQ(result->entryId(), c.entry);
        EXPECT_EQ(result->coins(), c.coins) << c.entry;
        EXPECT_EQ(result->bucks(), c.bucks) << c.entry;
    }
    // One sale only: 500 + 1000 coins, and 5 - 5 bucks.
    EXPECT_EQ(Balance(s, "01"), 1500);
    EXPECT_EQ(Balance(s, "02"), 0);
    EXPECT_TRUE(Fails("BuyStoreCoinsEntry", json::object(), s.ticket));
}

TEST_F(EconomyTest, AnUnlockedAchievementIsCollectedOnceWithItsReward)
{
    const Session s = NewPlayer("p");
    auto collect = [&](const char* i_Id) {
        const json answer = Result("CollectAchivement", {{"achievementId", i_Id}}, s.ticket);
        return ksCollectAchievementResult::Build(&answer).value_or(ksCollectAchievementResult());
    };
    EXPECT_EQ(collect("Ach001").code(), "FAIL"); // still locked
    // Writes the unlocked state directly instead of playing for it. In this list "0" is locked,
    // "1" unlocked and "2" collected, and only "1" can be collected.
    Ok("UpdateUserData", {{"Data", {{"achievement", R"([{"id":"Ach001","state":"1"},{"id":"Ach029","state":"0"}])"}}}}, s.ticket);
    const ksCollectAchievementResult result = collect("Ach001");
    EXPECT_EQ(result.code(), "OK");
    EXPECT_EQ(result.achievementId(), "Ach001");
    EXPECT_EQ(result.coins(), 100);
    EXPECT_EQ(result.bucks(), 1);
    EXPECT_EQ(Stored(s, "achievement")[0]["state"], "2");
    // State "2" guards the reward: a second request pays nothing, as the balances of 500 + 100 and
    // 5 + 1 below confirm.
    EXPECT_EQ(collect("Ach001").code(), "FAIL");
    EXPECT_EQ(collect("Missing").code(), "FAIL");
    EXPECT_EQ(Balance(s, "01"), 600);
    EXPECT_EQ(Balance(s, "02"), 6);
}

TEST_F(EconomyTest, TimerCoinsComeWhenTheTimerHasRunOut)
{
    const Session s = NewPlayer("p");
    auto redeem = [&] {
        const json answer = Result("RedeemFreeCoins", nullptr, s.ticket);
        return ksRedeemFreeCoinsResult::Build(&answer).value_or(ksRedeemFreeCoinsResult());
    };
    // The answer is the number of seconds still to wait, as text; "0" means the coins are ready.
    EXPECT_EQ(Result("CheckFreeCoins", nullptr, s.ticket), "0");
    ksRedeemFreeCoinsResult first = redeem();
    EXPECT_EQ(first.quantity(), 150);
    EXPECT_EQ(first.time(), 7200.0f);
    // The extra half second leaves 3599.5 of the 7200 seconds, and the answer must be 3600 rather
    // than a cut-off 3599.
    m_Now += 3600 * 1000 + 500;
    EXPECT_EQ(Result("CheckFreeCoins", nullptr, s.ticket), "3600");
    // An early request gives no coins and reports the time left. It must not restart the timer, or
    // the request an hour later would be refused too.
    ksRedeemFreeCoinsResult early = redeem();
    EXPECT_EQ(early.quantity(), 0);
    EXPECT_EQ(early.time(), 3600.0f);
    m_Now += 3600 * 1000;
    EXPECT_EQ(redeem().quantity(), 150);
    // Two paid redeems: 500 + 150 + 150.
    EXPECT_EQ(Balance(s, "01"), 800);
}

TEST_F(EconomyTest, VideoCoinsKeepToTheCycleAndCoolDownOfTheAdRule)
{
    const Session s = NewPlayer("p");
    auto redeem = [&] {
        const json answer = Result("RedeemSponsoredFreeCoins", nullptr, s.ticket);
        return ksRedeemSponsoredFreeCoinsResult::Build(&answer).value_or(ksRedeemSponsoredFreeCoinsResult());
    };
    // Two videos per cycle, then an hour of cool-down.
    EXPECT_EQ(redeem().code(), "OK");
    // The second video still fits in the cycle; the third request, sent at the same clock time, is
    // the first one refused.
    EXPECT_EQ(redeem().coins(), 40);
    EXPECT_EQ(redeem().code(), "FAIL");
    // One second short of the hour is still refused, and the further second ends the wait. The
    // refused requests do not prolong it.
    m_Now += 3599 * 1000;
    EXPECT_EQ(redeem().coins(), 0);
    m_Now += 1000;
    EXPECT_EQ(redeem().code(), "OK");
    // Three paid videos at 40 coins: 500 + 120.
    EXPECT_EQ(Balance(s, "01"), 620);
}
