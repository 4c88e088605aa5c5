/*
 * Checks what ksPlayFabTitleData keeps, replaces or empties as documents are parsed one after
 * another, when one of them fails, on ClearData and when a built-in copy cannot be loaded. The
 * localisation keys are different: their texts go into the global TextManager, so those results
 * are read from there. The fixture therefore sets up TextManager before each test.
 */
#include "engine/core/Engine.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

namespace
{
class TitleDataStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TextManager::InitializeMain();
        // The lookups that name no language read the main one, so the expected English texts
        // depend on this call.
        TextManager::SetMainLanguageMain("en");
    }

    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ksPlayFabTitleData m_TitleData;
};
}

TEST_F(TitleDataStore, KeysAbsentFromAnAnswerKeepTheirStoresAndAnEmptyDocumentEmptiesOne)
{
    ASSERT_TRUE(m_TitleData.ParseTitleData({PlayFabEntry("Weapons", R"([{"id":"W1"}])"), PlayFabEntry("Rarity", R"([{"id":"R1"}])"),
                                            PlayFabEntry("FreeCoins", R"([{"quantity":"5","time":"60"}])")}));
    const ksTDWeapon* weapon = m_TitleData.weapons().GetWeapon("W1");
    ASSERT_TRUE(m_TitleData.ParseTitleData({PlayFabEntry("Rarity", "[]"), PlayFabEntry("FreeCoins", "[]"), PlayFabEntry("Unknown", "{]")}));
    // Comparing the address shows that the record itself was left alone, not emptied and rebuilt
    // with equal contents.
    EXPECT_EQ(m_TitleData.weapons().GetWeapon("W1"), weapon) << "no \"Weapons\" in the answer: untouched";
    EXPECT_EQ(m_TitleData.rarities().rarityCount(), 0);
    // An empty list empties the rarities, but this single record keeps its 5. The malformed
    // "Unknown" entry does no harm either, since the parse still succeeds.
    EXPECT_EQ(m_TitleData.freeCoins().quantity(), 5);
    ASSERT_TRUE(m_TitleData.ParseTitleData({PlayFabEntry("Weapons", nullptr)}));
    EXPECT_EQ(m_TitleData.weapons().weaponCount(), 0) << "a null value empties and adds nothing";
}

TEST_F(TitleDataStore, AFailingKeyStopsTheParseThereAndKeepsWhatCameBefore)
{
    // The middle entry fails at W2, whose level is a number instead of a text. One entry stands
    // before it and one after it, to show how far the parse gets.
    EXPECT_FALSE(m_TitleData.ParseTitleData({
        PlayFabEntry("Rarity", R"([{"id":"R1"}])"),
        PlayFabEntry("Weapons", R"([{"id":"W1"},{"id":"W2","level":3},{"id":"W3"}])"),
        PlayFabEntry("Sight", R"([{"id":"S1"}])"),
    }));
    EXPECT_EQ(m_TitleData.rarities().rarityCount(), 1);
    // W1 was added before W2 failed, and W3 is not reached. A failed parse is therefore not rolled
    // back.
    EXPECT_EQ(m_TitleData.weapons().weaponCount(), 1) << "records before the fault stay";
    EXPECT_EQ(m_TitleData.sights().sightCount(), 0) << "keys after the fault are not parsed";
    // The message names the key that failed, so a broken document can be traced.
    EXPECT_NE(m_TitleData.lastParseError().find("Weapons"), std::string::npos) << m_TitleData.lastParseError();
    // An answer without entries is a success, and it also clears the message left by the failure
    // before it.
    EXPECT_TRUE(m_TitleData.ParseTitleData({}));
    EXPECT_EQ(m_TitleData.lastParseError(), "");
}

TEST_F(TitleDataStore, LocalisationKeysMergeIntoTheTextTable)
{
    // Tags that are null, empty or the text "NULL" are skipped without failing. Keys ending in
    // StartPage are passed over before their text is read, so even one that isn't JSON does not
    // stop the parse.
    ASSERT_TRUE(m_TitleData.ParseTitleData({
        PlayFabEntry("Localization", R"([{"tag":"lbl_a","en":"Don&apos;t stop&dot;","it":"Non fermarti","###note":"x"},null,
                                         {"tag":"NULL","en":"never"},{"tag":"","en":"never"},{"tag":null},{"tag":"lbl_b","en":"first"}])"),
        PlayFabEntry("Localization_Events", R"([{"tag":"lbl_b","en":"second"}])"),
        PlayFabEntry("LocalizationStartPage", R"([{"tag":"lbl_c","en":"ignored"}])"),
        PlayFabEntry("Localization_Broken_StartPage", "not even JSON"),
    }));
    // The stored text has its escapes replaced: &apos; becomes an apostrophe and &dot; a full
    // stop.
    EXPECT_EQ(TextManager::GetLocalizedTextMain("lbl_a"), "Don't stop.");
    EXPECT_EQ(TextManager::GetLocalizedTextMain("it", "lbl_a"), "Non fermarti");
    EXPECT_EQ(TextManager::GetLocalizedTextMain("lbl_b"), "second") << "the key parsed last wins";
    EXPECT_EQ(TextManager::GetLocalizedTextMain("NULL"), "");
    EXPECT_EQ(TextManager::GetLocalizedTextMain("lbl_c"), "");
    // The other members of an entry are taken as languages, but one that starts with ### must not
    // register as one.
    EXPECT_FALSE(TextManager::IsLanguageSupportedMain("###note"));

    // A null tag passes when it stands alone, as above, but fails once a text comes with it. A
    // missing tag, a number as tag or text, and a wrong document or element shape fail as well.
    for (const char* document : {R"([{"en":"no tag"}])", R"([{"tag":5,"en":"x"}])", R"([{"tag":null,"en":"x"}])", R"([{"tag":"t","en":5}])",
                                 R"(["x"])", R"({"tag":"t"})"})
        EXPECT_FALSE(m_TitleData.ParseTitleData({PlayFabEntry("Localization", document)})) << document;
}

TEST_F(TitleDataStore, ClearDataKeepsTheThreeSessionIndependentRecords)
{
    ASSERT_TRUE(m_TitleData.ParseTitleData({
        PlayFabEntry("ApplicationCDN", R"({"usePlayFab":"true","externUrl":"http://mirror/"})"),
        PlayFabEntry("FreeCoins", R"([{"quantity":"5","time":"60"}])"),
        PlayFabEntry("AssetBundles_Info", R"({"url":"http://cdn/","android_version_code":"4"})"),
        PlayFabEntry("ClientVersion", R"({"android":"1.0"})"),
        PlayFabEntry("CloudScriptConfig", R"({"common":{"max_requests":"2","max_time":"3"}})"),
        PlayFabEntry("Weapons", R"([{"id":"W1"}])"),
        PlayFabEntry("Ads", R"([{"id":"A"}])"),
        PlayFabEntry("TapjoySettings", R"({"coinsOneDollarEquivalent":"3","coins_visibility_segments":[{"segment_name":"s","action":"include"}]})"),
    }));
    // The entries above give values that differ from the defaults, so each check below can tell a
    // kept record from a cleared one.
    m_TitleData.ClearData();
    EXPECT_TRUE(m_TitleData.applicationCDN().usePlayFab());
    EXPECT_EQ(m_TitleData.freeCoins().quantity(), 5);
    EXPECT_EQ(m_TitleData.assetBundlesInfo().url(), "http://cdn/");
    EXPECT_EQ(m_TitleData.clientVersion().androidVersion(), "");
    // The document set 2. Clearing restores the default of 5, not 0.
    EXPECT_EQ(m_TitleData.cloudScriptConfig().maxRequests(), 5) << "back to its defaults";
    EXPECT_EQ(m_TitleData.weapons().weaponCount(), 0);
    EXPECT_EQ(m_TitleData.ads().entryCount(), 0);
    EXPECT_EQ(m_TitleData.tapjoySettings().coinsVisibility().segmentCount(), 0);
    EXPECT_EQ(m_TitleData.tapjoySettings().coinsOneDollarEquivalent(), 0.0f);
}

TEST_F(TitleDataStore, BuiltInCopyMissingOrMalformedIsAFailureThatChangesNothing)
{
    // The weapon is there so that a failed load that emptied or replaced the stores would show in
    // the count.
    ASSERT_TRUE(m_TitleData.ParseTitleData({PlayFabEntry("Weapons", R"([{"id":"W1"}])")}));
    EXPECT_FALSE(m_TitleData.LoadDataFromFile("PlayFab/TitleData/NoSuchTitleData"));
    EXPECT_FALSE(m_TitleData.LoadDataFromFile("Data/Text/LocalizedStrings")) << "not JSON";
    // A path that climbs out with ".." is a failure like a missing file; nothing is loaded from
    // it.
    EXPECT_FALSE(m_TitleData.LoadDataFromFile("../outside"));
    EXPECT_EQ(m_TitleData.weapons().weaponCount(), 1);
    EXPECT_NE(m_TitleData.lastParseError(), "");
}
