/*
 * Loads the title data shipped with the game and checks it as a whole: every id that one record
 * uses to name another must resolve, and the text ids checked here must be in the text table.
 * BuiltInTitleData sets up the texts and the parsed catalogue for each test, and some tests also
 * open the raw document to see what the catalogue does not show. ServedTitleData then fetches
 * title data from the back end and compares it with the built-in copy. A change to the data file
 * that leaves a reference dangling should fail here, with the record's id in the message.
 */
#include "game/backend/fixtures/BackendFixture.h"
#include "engine/resources/Resources.h"
#include "game/backend/data/PlayFabData.h"
#include "game/core/math/ColorUtils.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/Scenery.h"
#include "game/gamedata/constants/Tutorial.h"
#include "game/gamedata/constants/Weapon.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/VersionUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "BuildConfig.h"

using Kestrune::GameCategory;

namespace
{
// The built-in copy as the store reads it, with the text table it names.
class BuiltInTitleData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The text manager is ready before the title data is loaded, because title data brings
        // texts of its own, which a later test looks up through the same manager. The ASSERT ends
        // the set-up on a parse failure, and Google Test then skips the test body.
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        ASSERT_TRUE(m_TitleData.LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath)) << m_TitleData.lastParseError();
    }

    // A text id the game shows must be in the text table.
    void ExpectText(const std::string& i_Id, const std::string& i_Where)
    {
        EXPECT_NE(TextManager::GetLocalizedTextMain(i_Id), "") << i_Where << ": no text for " << i_Id;
    }

    // The order matters: the engine takes the clock's address, and the catalogue is destroyed
    // before the engine because members go in reverse order.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ksPlayFabTitleData m_TitleData;
};

// Localization keys are matched by their beginning, so further ones need no change here. Any other
// new key must be added to the set, or named by a range as its target set, before the next test
// accepts it.
bool IsKnownKey(const std::string& i_Key)
{
    static const std::set<std::string> s_Keys = {
        "Achievements", "Weapons", "WeaponTrajectory", "ClientVersion", "Rarity", "Sight", "WeaponPrecision", "WeaponZoom",
        "WeaponReliability", "WeaponRange", "Ads", "Crate", "ApplicationCDN", "CreditShop2", "DailyBonus", "DailyBonus_extra",
        "FreeCoins", "AssetBundles_List", "AssetBundles_Info", "Target", "Scenario", "NewReplayConfig", "MaintenanceLevels",
        "MinMaxValue", "PlayerLevel", "ShootText", "TournamentReward", "AssetBundles_Config", "TapjoySettings", "CloudScriptConfig",
        "PremiumTournamentsConfig"};
    return s_Keys.contains(i_Key) || i_Key.starts_with("Localization");
}
}

TEST_F(BuiltInTitleData, EveryKeyIsOneTheStoreReadsOrATargetSetOfARange)
{
    const auto document = Resources::LoadJson(ksPlayFabTitleData::s_TitleDataResourcePath);
    ASSERT_TRUE(document && document->is_object());
    // A range names its target set by a top-level key of the document, so such keys cannot be
    // listed in advance and are collected from the catalogue. The set also folds together ranges
    // that share one.
    std::set<std::string> targetSets;
    for (int i = 0; i < m_TitleData.sceneries().sceneriesCount(); ++i)
        targetSets.insert(m_TitleData.sceneries().GetScenery(i)->targetSet());
    for (const auto& [key, value] : document->items())
    {
        EXPECT_TRUE(value.is_string()) << key << " must hold its document as text";
        EXPECT_TRUE(IsKnownKey(key) || targetSets.contains(key)) << key << " is read by nobody";
    }
    // The reverse direction: a range may not name a target set that the document lacks.
    for (const std::string& key : targetSets)
        EXPECT_TRUE(document->contains(key)) << "target set " << key;
}

TEST_F(BuiltInTitleData, WeaponsNameTheirSightRarityLaddersAndTables)
{
    // The count and the two ids pin the size of the catalogue. Adding or removing a weapon means
    // changing them, and a new id must also be in the list compiled into Kestrune::Weapon.
    const ksTDWeapons& weapons = m_TitleData.weapons();
    ASSERT_EQ(weapons.weaponCount(), 10);
    EXPECT_NE(weapons.GetWeapon("Weap01_Iron"), nullptr);
    EXPECT_NE(weapons.GetWeapon("Weap10_Tele"), nullptr);
    std::set<GameCategory> categories;
    for (int i = 0; i < weapons.weaponCount(); ++i)
    {
        const ksTDWeapon& w = *weapons.GetWeapon(i);
        // Adds the weapon's id to each failure message until the end of this round, since the
        // checks below do not all name it.
        SCOPED_TRACE(w.id());
        EXPECT_NE(std::find(Kestrune::Weapon::s_Id.begin(), Kestrune::Weapon::s_Id.end(), w.id()), Kestrune::Weapon::s_Id.end());
        // If two records shared an id, the lookup would give one index for both, and one of the
        // two rounds would fail.
        EXPECT_EQ(weapons.FindIndexOf(w.id()), i) << "ids are unique";
        categories.insert(w.category());
        const ksTDSight* sight = m_TitleData.sights().GetSight(w.sightId());
        ASSERT_NE(sight, nullptr);
        // Iron sights must have no zoom, and the sights of the other two categories must have one.
        EXPECT_EQ(sight->hasZoom(), w.category() != GameCategory::Iron);
        const ksTDRarity* rarity = m_TitleData.rarities().GetRarity(w.rarityId());
        ASSERT_NE(rarity, nullptr);
        ExpectText(rarity->name(), "rarity");
        ASSERT_NE(m_TitleData.trajectories().GetTrajectory(w.trajectoryId()), nullptr);
        const ksTDSpeed* speed = m_TitleData.speeds().GetSpeed(w.speedId());
        ASSERT_NE(speed, nullptr);
        // A missing or unreadable step is stored as 0, so this also catches gaps in the table, not
        // just wrong speeds.
        for (int step = 0; step < speed->valueCount(); ++step)
            EXPECT_GT(speed->GetValueByIndex(step), 0) << "step " << step;
        // Each ladder runs from the weapon's first record to its last over its total steps.
        const auto expectLadder = [&](const auto& i_Store, const std::string& i_Min, const std::string& i_Max, int i_Steps) {
            // Records of one ladder must stand next to each other in the store. With the first at
            // index 5 and 4 total steps, the last must be at index 9.
            const int first = i_Store.FindIndexOf(i_Min);
            const int last = i_Store.FindIndexOf(i_Max);
            // ASSERT leaves just this lambda, so the other ladders of the weapon are still checked
            // after a failure.
            ASSERT_GE(first, 0) << i_Min;
            EXPECT_EQ(last - first, i_Steps) << i_Min << " .. " << i_Max;
            // Steps beyond the total must stay on the last record and not run into the next
            // weapon's ladder.
            EXPECT_EQ(i_Store.GetAtStep(i_Min, i_Max, i_Steps), i_Store.GetAtStep(i_Min, i_Max, i_Steps + 3));
        };
        expectLadder(m_TitleData.precisions(), w.precisionMinId(), w.precisionMaxId(), w.precisionTotalStep());
        expectLadder(m_TitleData.ranges(), w.rangeMinId(), w.rangeMaxId(), w.rangeTotalStep());
        expectLadder(m_TitleData.zoomCollection(), w.zoomMinId(), w.zoomMaxId(), w.zoomTotalStep());
        expectLadder(m_TitleData.reliabilities(), w.reliabilityMinId(), w.reliabilityMaxId(), w.reliabilityTotalStep());
        EXPECT_GT(w.GetTime(0), 0.0f);
        EXPECT_GT(w.maintenance(), 0);
    }
    // Comparing whole sets requires each of the three categories to have a weapon and allows no
    // other category.
    EXPECT_EQ(categories, (std::set<GameCategory>{GameCategory::Iron, GameCategory::Acog, GameCategory::Tele}));
    for (const char* stat : {"Precision", "Range", "Zoom", "Reliability", "Time", "Recoil", "SpeedRecoil"})
        EXPECT_NE(m_TitleData.weaponValueIntervals().GetValueInterval(stat), nullptr) << stat;
    EXPECT_GT(m_TitleData.zoomCollection().GetSight("Zoom_W10_4")->realValue(), 10.0f) << "decimal commas read";
}

TEST_F(BuiltInTitleData, RangesHaveTheirTargetsAndRiseInLevelBetAndPrize)
{
    const ksTDSceneries& ranges = m_TitleData.sceneries();
    ASSERT_NE(ranges.GetScenery("ScenarioTutorial"), nullptr);
    for (GameCategory category : {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele})
    {
        int training = 0;
        // Keeps the catalogue's order, since the comparison below is between neighbours. Moving a
        // range within the document can therefore fail the test although no value changed.
        std::vector<const ksTDScenery*> ranked;
        for (int i = 0; i < ranges.sceneriesCount(); ++i)
        {
            const ksTDScenery* range = ranges.GetScenery(i);
            // The tutorial range counts neither as training nor as ranked, so its level, bet and
            // prize are free.
            if (range->category() != category || range->id() == "ScenarioTutorial")
                continue;
            if (range->useInTraining())
                ++training;
            else
                ranked.push_back(range);
        }
        EXPECT_EQ(training, 1);
        ASSERT_GE(ranked.size(), 3u);
        // Starts at 1 because each range is compared with the one before it. The rise must be
        // strict, so two ranges with an equal bet fail.
        for (size_t i = 1; i < ranked.size(); ++i)
        {
            EXPECT_GT(ranked[i]->entryLevel(), ranked[i - 1]->entryLevel()) << ranked[i]->id();
            EXPECT_GT(ranked[i]->bet(), ranked[i - 1]->bet()) << ranked[i]->id();
            EXPECT_GT(ranked[i]->prize(), ranked[i - 1]->prize()) << ranked[i]->id();
        }
    }
    for (int i = 0; i < ranges.sceneriesCount(); ++i)
    {
        const ksTDScenery& range = *ranges.GetScenery(i);
        SCOPED_TRACE(range.id());
        // The id has to be in the compiled list as well as in the data, so a new range needs a
        // change in both.
        EXPECT_NE(std::find(Kestrune::Scenery::s_Id.begin(), Kestrune::Scenery::s_Id.end(), range.id()), Kestrune::Scenery::s_Id.end());
        ExpectText("lbl_" + range.id(), "range name");
        // The scene name doubles as a text id here, while the range's own name is found under its
        // id with "lbl_" in front.
        ExpectText(range.sceneName(), "range scene");
        ASSERT_GE(range.sceneryTargetCount(), 1);
        for (int p = 0; p < range.sceneryTargetCount(); ++p)
        {
            // The target is looked up in the one store shared by all target sets. A position with
            // z of 0 or less fails.
            const ksTDTarget* target = m_TitleData.targets().GetTarget(range.GetSceneryTarget(p)->targetId());
            ASSERT_NE(target, nullptr);
            EXPECT_GT(range.GetSceneryTarget(p)->position().z, 0.0f);
        }
    }
}

TEST_F(BuiltInTitleData, TargetsScoreIntoBandsWithShootTexts)
{
    // These four ids are needed twice, as shoot text records and as entries of the text table.
    for (const char* id : {"BAD", "GOOD", "GREAT", "MAGIC"})
    {
        bool found = false;
        for (int i = 0; i < m_TitleData.shootTexts().textCount(); ++i)
            found = found || m_TitleData.shootTexts().GetText(i)->text() == id;
        EXPECT_TRUE(found) << id;
        ExpectText(id, "shoot text");
    }
    ASSERT_GE(m_TitleData.targets().targetCount(), 1);
    for (int i = 0; i < m_TitleData.targets().targetCount(); ++i)
    {
        const ksTDTarget& target = *m_TitleData.targets().GetTarget(i);
        SCOPED_TRACE(target.id());
        EXPECT_EQ(target.zoneCount(), 10);
        // Equal colours collapse in the set, so ten zones give ten entries only if no two share a
        // colour.
        std::set<std::string> colours;
        for (int z = 0; z < target.zoneCount(); ++z)
            colours.insert(ColorUtils::ColorToHex(target.GetZone(z)->color(), false));
        EXPECT_EQ(colours.size(), 10u) << "every zone has its own mask colour";
        for (int b = 0; b < target.rangeCount(); ++b)
        {
            const ksTDTargetRange& band = *target.GetRange(b);
            // A band without a shoot text is allowed and is left out of both checks below. For the
            // others the points must span more than a single value.
            if (band.shootTextId().empty())
                continue;
            EXPECT_NE(m_TitleData.shootTexts().GetText(band.shootTextId()), nullptr) << band.shootTextId();
            EXPECT_LT(band.minPoints(), band.maxPoints());
        }
    }
}

TEST_F(BuiltInTitleData, MetaGameRecordsResolveAndNameTheirTexts)
{
    for (int i = 0; i < m_TitleData.crates().crateCount(); ++i)
    {
        const ksTDCrate& crate = *m_TitleData.crates().GetCrate(i);
        SCOPED_TRACE(crate.id());
        ASSERT_GT(crate.publicRarityChanceCount(), 0);
        int shown = 0;
        // Rarities are numbered from 1, as the ids built by GetRarityId are: 1 gives "Rar01".
        // Starting at 0 would ask for an id outside that numbering and miss the last chance.
        for (int k = 1; k <= crate.publicRarityChanceCount(); ++k)
        {
            EXPECT_NE(m_TitleData.rarities().GetRarity(ksTDCrate::GetRarityId(k)), nullptr) << k;
            shown += crate.GetPublicChance(ksTDCrate::GetRarityId(k));
        }
        // The public chances must add up to exactly 100, as 60 + 30 + 10 do. The real chances are
        // not summed here.
        EXPECT_EQ(shown, 100);
        ExpectText(crate.name(), "crate");
        if (!crate.specialText().empty())
            ExpectText(crate.specialText(), "crate band");
    }
    for (int i = 0; i < m_TitleData.dailyBonus().entryCount(); ++i)
    {
        const ksTDDailyBonusEntry& slot = *m_TitleData.dailyBonus().GetEntry(i);
        // A slot that gives no crate leaves this id empty, which is no error.
        if (!slot.crateId().empty())
        {
            EXPECT_NE(m_TitleData.crates().GetCrate(slot.crateId()), nullptr) << slot.id();
        }
    }
    for (int i = 0; i < m_TitleData.dailyBonusExtra().entryCount(); ++i)
    {
        const ksTDDailyBonusExtraEntry& extra = *m_TitleData.dailyBonusExtra().GetEntryByIndex(i);
        // Unlike the crate id above, these ids are not skipped when empty, so all three must name
        // a daily bonus slot.
        for (const std::string& id : {extra.bonus01_Id(), extra.bonus04_Id(), extra.bonus08_Id()})
            EXPECT_NE(m_TitleData.dailyBonus().GetEntry(id), nullptr) << id;
    }
    for (const char* ad : {"Ads_Scenario", "Ads_FreeCoins", "Ads_Winner", "Ads_Training_Enter"})
        EXPECT_NE(m_TitleData.ads().GetEntry(ad), nullptr) << ad;
    EXPECT_GE(m_TitleData.creditShop().coinEntryCount(), 1);
    EXPECT_GT(m_TitleData.freeCoins().quantity(), 0);
    EXPECT_GT(m_TitleData.maintenanceLevels().maintenanceLevelCount(), 0);
    EXPECT_NE(m_TitleData.replayConfig().GetEntry("Scenario01", 1), nullptr);
    EXPECT_NE(m_TitleData.cloudScriptConfig().GetMethodDetail("MatchPlayed"), nullptr);
    // Ties the data to the build: after a change of KS_VERSION the client version must still be
    // accepted, and the next check needs an asset bundle entry that fits it.
    EXPECT_TRUE(Kestrune::VersionUtils::CheckVersion(KS_VERSION, m_TitleData.clientVersion().androidVersion()));
    ASSERT_NE(m_TitleData.assetBundlesConfig().GetBestVersion(KS_VERSION), nullptr);
    EXPECT_EQ(TextManager::GetLocalizedTextMain("lbl_td_event_hint"), "Don't miss this week's cup.") << "title data's own texts";
}

TEST_F(BuiltInTitleData, LevelsAchievementsAndTournamentsHoldTheirDocuments)
{
    const ksTDPlayerLevels& levels = m_TitleData.playerLevels();
    EXPECT_EQ(levels.levelCount(), 50);
    // Level 1 is left out, so it may have 0 experience points; every level from 2 to 50 needs a
    // positive number.
    for (int level = 2; level <= 50; ++level)
    {
        ASSERT_NE(levels.GetLevel(level), nullptr) << level;
        EXPECT_GT(levels.GetLevel(level)->xp(), 0) << level;
    }
    const ksTDAchievements& achievements = m_TitleData.achievements();
    EXPECT_NE(achievements.GetAchievement(Kestrune::Tutorial::s_AchievementId), nullptr);
    for (int i = 0; i < achievements.achievementCount(); ++i)
    {
        const ksTDAchievement& achievement = *achievements.GetAchievement(i);
        for (const std::string& id : {achievement.name(), achievement.lockedDescription(), achievement.unlockedDescription()})
            ExpectText(id, achievement.id());
    }
    // The premium-tournaments document is read by its own reader; its references are checked here.
    const auto document = Resources::LoadJson(ksPlayFabTitleData::s_TitleDataResourcePath);
    // The document holds each record set as text, so this one is parsed a second time. A malformed
    // text throws, which Google Test reports as a failure of this test.
    const auto tournaments = nlohmann::json::parse((*document)["PremiumTournamentsConfig"].get<std::string>());
    ASSERT_EQ(tournaments["tournaments"].size(), 1u);
    const auto& running = tournaments["tournaments"][0]["running_event"];
    for (const auto& sceneryId : running["rules"]["sceneries"])
        EXPECT_NE(m_TitleData.sceneries().GetScenery(sceneryId.get<std::string>()), nullptr) << sceneryId;
    // Each element is a group with a list of its own, hence the inner loop. The ids in it must be
    // rarities of the catalogue.
    for (const auto& rarities : running["rules"]["weapon_rarities"])
        for (const auto& rarityId : rarities["rarities"])
            EXPECT_NE(m_TitleData.rarities().GetRarity(rarityId.get<std::string>()), nullptr) << rarityId;
    ExpectText(running["event_name"].get<std::string>(), "tournament event");
    for (const auto& league : running["leagues"])
        ExpectText(league["league_name"].get<std::string>(), "league");
}

// The service serves the same file the client ships; what it answers parses into the same catalogue.
class ServedTitleData : public BackendFixture
{
};

TEST_F(ServedTitleData, TheServiceAnswersTheBuiltInCopy)
{
    PlayFabData::InitializeMain();
    LoginGuest("title-data");
    ksPlayFabTitleData served;
    // Both callbacks set done, so a failed request ends the wait at once, and succeeded then tells
    // the two outcomes apart. They capture these locals by reference, which holds because the test
    // stays in this function while frames are stepped.
    bool done = false;
    bool succeeded = false;
    served.RefreshData([&] { done = succeeded = true; }, [&](const BackendError*) { done = true; });
    ASSERT_TRUE(WaitFrames(m_Engine, [&] { return done; }));
    ASSERT_TRUE(succeeded) << served.lastParseError();

    ksPlayFabTitleData builtIn;
    ASSERT_TRUE(builtIn.LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
    // Compares sizes instead of every field, which is enough to notice a record set that was lost
    // or cut short on the way.
    EXPECT_EQ(served.weapons().weaponCount(), builtIn.weapons().weaponCount());
    EXPECT_EQ(served.sceneries().sceneriesCount(), builtIn.sceneries().sceneriesCount());
    for (int i = 0; i < builtIn.sceneries().sceneriesCount(); ++i)
    {
        const ksTDScenery& expected = *builtIn.sceneries().GetScenery(i);
        // Looked up by id, so the served ranges may come in a different order from the built-in
        // ones.
        const ksTDScenery* actual = served.sceneries().GetScenery(expected.id());
        ASSERT_NE(actual, nullptr) << expected.id();
        EXPECT_EQ(actual->sceneryTargetCount(), expected.sceneryTargetCount()) << expected.id();
    }
    EXPECT_EQ(served.trajectories().trajectoryCount(), builtIn.trajectories().trajectoryCount());
    EXPECT_EQ(served.crates().crateCount(), builtIn.crates().crateCount());
    EXPECT_EQ(served.cloudScriptConfig().maxRequests(), builtIn.cloudScriptConfig().maxRequests());
    EXPECT_EQ(served.assetBundlesConfig().versionCount(), builtIn.assetBundlesConfig().versionCount());
}
