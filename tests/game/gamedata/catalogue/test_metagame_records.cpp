/*
 * Parses short hand-written documents for crates, the coin store, daily bonuses, free coins,
 * maintenance levels and the offer wall, and checks what the catalogue makes of them. Much of it
 * concerns the line between input that is tolerated, such as a missing member or an unknown word,
 * and input that fails the whole parse. The last test starts the back-end layer and shows that the
 * ads, crate and store helpers read the catalogue it owns.
 */
#include "engine/core/Engine.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/AdsUtils.h"
#include "game/gamedata/rules/CrateUtils.h"
#include "game/gamedata/rules/StoreUtils.h"

#include <gtest/gtest.h>

using Kestrune::CurrencyType;

TEST(MetagameRecords, CratesReadTheirPricesBandAndRarityChances)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("Crate", R"([
        {"id":"Crate01","name":"lbl_crate_01","icon":"ic_crate01","coins":"1000","bucks":"50","showinmenu":"1",
         "specialtext":"lbl_crate_best","specialcolor":"FF8800","chanceweapon":"60","raritychance":"60;55-30;35-10;10"},
        {"id":"Crate02","showinmenu":"2","raritychance":"100;100"},
        {"id":"Crate03"},
        {"id":"Crate11","raritychance":"1;1-1;1-1;1-1;1-1;1-1;1-1;1-1;1-1;1-2;3"}
    ])")}));
    // In raritychance a dash separates the rarities and a semicolon the public chance from the
    // real one. "60;55-30;35-10;10" therefore gives Rar01 60 shown and 55 real, Rar02 30 and 35,
    // and Rar03 10 and 10.
    const ksTDCrates& crates = titleData.crates();
    ASSERT_EQ(crates.crateCount(), 4);
    const ksTDCrate& first = *crates.GetCrate("Crate01");
    EXPECT_EQ(first.bucks(), 50);
    EXPECT_TRUE(first.visibleInMenu());
    // FF8800 is read as red, green and blue pairs, with 0x88 becoming 136 / 255. The text gives no
    // alpha, which is stored as 1.
    EXPECT_EQ(first.specialColor(), (Color{1.0f, 0x88 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(first.weaponChance(), 60);
    EXPECT_EQ(first.GetPublicChance("Rar01"), 60);
    EXPECT_EQ(first.GetRealChance("Rar01"), 55);
    EXPECT_EQ(first.GetPublicChance("Rar02"), 30);
    EXPECT_EQ(first.GetRealChance("Rar02"), 35);
    EXPECT_EQ(first.GetRealChance("Rar03"), 10);
    // Starts at -1 so that the 0 afterwards proves the failed call wrote to it.
    int32_t chance = -1;
    EXPECT_FALSE(first.TryGetRealChance("Rar04", chance));
    EXPECT_EQ(chance, 0);

    const ksTDCrate& single = *crates.GetCrate("Crate02");
    EXPECT_FALSE(single.visibleInMenu()) << "only exactly 1 lists a crate";
    EXPECT_EQ(single.publicRarityChanceCount(), 1);
    // Asking for a rarity the crate does not have gives 0 and no error, so 0 can also mean that
    // the rarity is absent.
    EXPECT_EQ(single.GetPublicChance("Rar02"), 0);
    EXPECT_EQ(crates.GetCrate("Crate03")->realRarityChanceCount(), 0) << "no chances, and no failure";

    // Rarity ids are padded to two digits, so position 10 must give "Rar10" and not "Rar010". The
    // last pair, 2;3, differs from the others to show that it landed there.
    const ksTDCrate& ten = *crates.GetCrate("Crate11");
    EXPECT_EQ(ten.realRarityChanceCount(), 10);
    EXPECT_EQ(ten.GetPublicChance("Rar10"), 2) << "the tenth rarity";
    EXPECT_EQ(ten.GetRealChance("Rar10"), 3);
    EXPECT_EQ(ksTDCrate::GetRarityId(9), "Rar09");
    EXPECT_EQ(ksTDCrate::GetRarityId(11), "Rar11");
}

TEST(MetagameRecords, CoinStoreWheelFreeCoinsAndMaintenance)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(titleData.ParseTitleData({
        PlayFabEntry("CreditShop2", R"([{"id":"Pack1","currency_type":"coins","quantity":"1000","pricevalue":"10","showdiscount":"1"},
                                        {"id":"Bucks1","currency_type":"Bucks"},{"id":"Pack2","currency_type":"Coin pack"},
                                        {"id":"Gold","currency_type":"gold"}])"),
        PlayFabEntry("DailyBonus", R"([{"id":"Slot1","type":"Coins","quantity":"200","numerospin":"1"},{"id":"Slot2","type":"Crate","crateid":"Crate01"}])"),
        PlayFabEntry("DailyBonus_extra", R"([{"numerospin":"2","bonus01_id":"Slot1","bonus08_id":"Slot2"},{"numerospin":"2","bonus01_id":"Other"}])"),
        PlayFabEntry("FreeCoins", R"([{"quantity":"100","time":"3600"},{"quantity":"150","time":"7200"}])"),
        PlayFabEntry("MaintenanceLevels", R"([{"id":"Low","value":"10","color":"FF0000"}])"),
    }));
    const ksTDCreditShop& shop = titleData.creditShop();
    // Both "coins" and "Coin pack" count as coin offers. The index of GetCoinEntry runs over those
    // alone, so 1 is Pack2 although it stands third in the document.
    EXPECT_EQ(shop.coinEntryCount(), 2);
    EXPECT_EQ(shop.GetCoinEntry(1)->id(), "Pack2");
    EXPECT_EQ(shop.GetCoinEntry(2), nullptr);
    // An unknown currency does not drop the record; it stays reachable by id with no currency.
    EXPECT_EQ(shop.GetEntry("Gold")->currencyType(), CurrencyType::None);
    EXPECT_TRUE(shop.GetEntry(0)->showDiscount());
    EXPECT_EQ(titleData.dailyBonus().GetEntry("Slot2")->crateId(), "Crate01");
    EXPECT_EQ(titleData.dailyBonusExtra().GetEntryBySpinNumber(2)->bonus01_Id(), "Slot1") << "the first of equal spin numbers";
    EXPECT_EQ(titleData.dailyBonusExtra().GetEntryBySpinNumber(2)->bonus08_Id(), "Slot2");
    EXPECT_EQ(titleData.dailyBonusExtra().GetEntryBySpinNumber(3), nullptr);
    EXPECT_EQ(titleData.freeCoins().quantity(), 150) << "the last element wins";
    EXPECT_EQ(titleData.freeCoins().time(), 7200);
    EXPECT_EQ(titleData.maintenanceLevels().GetMaintenanceLevel("Low")->value(), 10);

    // Parses into the same object again, this time with an empty list, to see whether the earlier
    // amounts survive.
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("FreeCoins", "[]")}));
    EXPECT_EQ(titleData.freeCoins().quantity(), 150) << "free coins are written over, never cleared";
}

TEST(MetagameRecords, OfferWallSegmentRules)
{
    ksPlayFabTitleData titleData;
    // Amounts may be written as text or as numbers. In the segment lists an element that is not an
    // object, or one whose action is missing or unknown, is left out without failing the parse.
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("TapjoySettings", R"({"coinsOneDollarEquivalent":"-5","bucksOneDollarEquivalent":2.5,
        "coins_visibility_segments":[{"segment_name":"Payers","action":"INCLUDE"},{"segment_name":"Spam","action":"exclude"},
                                     {"segment_name":"Odd","action":"maybe"},{"segment_name":"NoAction"},7],
        "bucks_visibility_segments":[{"segment_name":5,"action":"include"}]})")}));
    const ksTDTapjoySettings& settings = titleData.tapjoySettings();
    EXPECT_EQ(settings.coinsOneDollarEquivalent(), 0.0f) << "negative amounts are stored as 0";
    EXPECT_EQ(settings.bucksOneDollarEquivalent(), 2.5f);
    // Of the five elements only Payers and Spam have a usable action, which is matched without
    // regard to case.
    ASSERT_EQ(settings.coinsVisibility().segmentCount(), 2);
    EXPECT_TRUE(settings.coinsVisibility().GetSegment(0)->isIncludingSegment());
    EXPECT_TRUE(settings.coinsVisibility().GetSegment(1)->isExcludingSegment());
    EXPECT_EQ(settings.bucksVisibility().GetSegment(0)->segmentName(), "") << "a name that is not a text names nothing";

    // A missing action merely drops the segment, but one that is present and not a text, null
    // included, fails the whole document.
    for (const char* document : {R"({"coins_visibility_segments":[{"segment_name":"A","action":null}]})",
                                 R"({"coins_visibility_segments":[{"segment_name":"A","action":1}]})"})
        EXPECT_FALSE(titleData.ParseTitleData({PlayFabEntry("TapjoySettings", document)})) << document;
}

TEST(MetagameRecords, MalformedDocumentsFail)
{
    // Each row breaks one rule. An empty raritychance fails although leaving the member out is
    // allowed, and "60-40" lacks the real chances after a semicolon. Numbers must be written as
    // text, list elements must be objects, and FreeCoins must be a list even for a single entry.
    const struct
    {
        const char* key;
        const char* document;
    } cases[] = {
        {"Crate", R"([{"id":"C","raritychance":""}])"},
        {"Crate", R"([{"id":"C","raritychance":"60-40"}])"},
        {"Crate", R"([{"id":"C","raritychance":60}])"},
        {"Crate", R"([{"id":"C","coins":1000}])"},
        {"Ads", R"([{"id":"A","sequence":3}])"},
        {"CreditShop2", R"([{"id":"P","quantity":10}])"},
        {"DailyBonus", R"([{"id":"D"},[]])"},
        {"FreeCoins", R"({"quantity":"1"})"},
        {"MaintenanceLevels", R"([{"id":"M","color":"ABC"}])"},
    };
    for (const auto& c : cases)
    {
        // A new catalogue for each row, so that nothing left by one failed parse can affect the
        // next.
        ksPlayFabTitleData titleData;
        EXPECT_FALSE(titleData.ParseTitleData({PlayFabEntry(c.key, c.document)})) << c.key << " " << c.document;
    }
}

TEST(MetagameRecords, LookupsReachTheBackEndLayersCatalogue)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // Before the back-end layer exists the helpers answer with null or 0 and do not fail, so
    // callers may ask at any time.
    EXPECT_EQ(Kestrune::AdsUtils::GetTDAdsEntry("Ads_Scenario"), nullptr) << "no back-end layer";
    EXPECT_EQ(Kestrune::AdsUtils::GetAdsEntrySequence("Ads_Scenario"), 0);
    ksPlayFabManager::InitializeMain();
    // Parsing straight into the manager's own catalogue stands in for a download, and the helpers
    // below find the records without being handed anything.
    ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
    ASSERT_TRUE(titleData.ParseTitleData({
        PlayFabEntry("Ads", R"([{"id":"Ads_Scenario","sequence":"3","frequency":"600","reward":"10"},{"id":"Ads_Off","sequence":"0"}])"),
        PlayFabEntry("Crate", R"([{"id":"Crate01","coins":"1000","raritychance":"100;100"}])"),
        PlayFabEntry("CreditShop2", R"([{"id":"Pack1","currency_type":"coins","pricevalue":"10"}])"),
    }));
    EXPECT_EQ(Kestrune::AdsUtils::GetAdsEntryReward("Ads_Scenario"), 10);
    EXPECT_EQ(Kestrune::AdsUtils::GetAdsEntrySequence("Ads_Scenario"), 3);
    EXPECT_EQ(Kestrune::AdsUtils::GetAdsEntryFrequency("Ads_Scenario"), 600.0f);
    // A sequence of 0 is also what an unknown id gives, so this value alone does not tell whether
    // the entry exists.
    EXPECT_EQ(Kestrune::AdsUtils::GetAdsEntrySequence("Ads_Off"), 0);
    EXPECT_EQ(Kestrune::AdsUtils::GetAdsEntryReward("ads_scenario"), 0) << "ids match exactly";
    EXPECT_EQ(Kestrune::CrateUtils::GetTDCrate("Crate01")->coins(), 1000);
    EXPECT_EQ(Kestrune::CrateUtils::GetTDCrate("Crate02"), nullptr);
    EXPECT_EQ(Kestrune::StoreUtils::GetTDCreditShopEntry("Pack1")->priceValue(), 10);
    EXPECT_EQ(Kestrune::StoreUtils::GetTDCreditShopEntry(""), nullptr);
}
