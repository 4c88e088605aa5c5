/*
 * Checks the small lookup and formatting helpers around the game's constants: enum values to and
 * from their names, codes cut from range ids, version comparison, countdown texts and values taken
 * from the release settings. Most are plain static calls that answer unknown input with None or an
 * empty text. Countdown also needs an engine and a loaded text table, because its unit letters are
 * localised.
 */
#include "engine/core/Engine.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/constants/Android.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/constants/CrateResultUtils.h"
#include "game/gamedata/constants/ExternalUrl.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/constants/Scenery.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/constants/TapjoyConfig.h"
#include "game/gamedata/rules/VersionUtils.h"

#include <gtest/gtest.h>

using namespace Kestrune;

TEST(Constants, CategoriesCurrenciesCrateResultsAndScenesByName)
{
    // Name lookup ignores letter case, and an unknown name gives None.
    EXPECT_EQ(GameCategoryUtils::GetGameCategory("ALL"), GameCategory::All);
    EXPECT_EQ(GameCategoryUtils::GetGameCategory("tele"), GameCategory::Tele);
    EXPECT_EQ(GameCategoryUtils::GetGameCategory("sniper"), GameCategory::None);
    // The flag selects the lower-case form of the name.
    EXPECT_EQ(GameCategoryUtils::GetGameCategory(GameCategory::All, true), "all");
    EXPECT_EQ(GameCategoryUtils::GetGameCategory(GameCategory::Acog, false), "Acog");
    EXPECT_EQ(GameCategoryUtils::GetGameCategory(GameCategory::None, false), "");
    // A value outside the enum gives an empty text, just as None does.
    EXPECT_EQ(GameCategoryUtils::GetGameCategory(static_cast<GameCategory>(9), false), "");

    EXPECT_EQ(Currency::GetCurrencyTypeByName("Bucks"), CurrencyType::Bucks);
    EXPECT_EQ(Currency::GetCurrencyTypeByName("coins"), CurrencyType::Coins);
    EXPECT_EQ(Currency::GetCurrencyTypeByName("gold"), CurrencyType::None);
    EXPECT_EQ(Currency::GetCurrencyType("02"), CurrencyType::Bucks);
    // Codes are matched as whole texts, not as numbers, so "1" is not taken for "01".
    EXPECT_EQ(Currency::GetCurrencyType("1"), CurrencyType::None);
    EXPECT_EQ(Currency::GetCurrencyCode(CurrencyType::Coins), "01");
    EXPECT_EQ(Currency::GetCurrencyCode(CurrencyType::None), "");

    EXPECT_EQ(CrateResultUtils::GetCrateResult("NEWWEAPON"), CrateResult::NewWeapon);
    EXPECT_EQ(CrateResultUtils::GetCrateResult("repairs"), CrateResult::None);
    EXPECT_EQ(CrateResultUtils::GetCrateResult(CrateResult::Upgrade, true), "upgrade");
    EXPECT_EQ(CrateResultUtils::GetCrateResult(CrateResult::None, false), "");

    EXPECT_EQ(SceneName::GetSceneName(GameScene::Login), "Login");
    EXPECT_EQ(SceneName::GetSceneName(GameScene::AssetDownload), "AssetDownload");
    // One value past the upper end and one below zero check both limits of the lookup.
    EXPECT_EQ(SceneName::GetSceneName(static_cast<GameScene>(8)), "");
    EXPECT_EQ(SceneName::GetSceneName(static_cast<GameScene>(-1)), "");

    EXPECT_EQ(Settings::GetLastSceneryClickedSettingId(GameCategory::Acog), "Last_Acog_ClickedScenery");
    // The leading "Scenario" shrinks to "S" and the rest is kept as it stands. An id without that
    // start gives an empty text.
    EXPECT_EQ(Scenery::GetCode("Scenario05"), "S05");
    EXPECT_EQ(Scenery::GetCode("ScenarioTrainIron"), "STrainIron");
    EXPECT_EQ(Scenery::GetCode("Scenario"), "S");
    EXPECT_EQ(Scenery::GetCode("Training"), "");
}

TEST(Constants, VersionChecks)
{
    // Parts are compared as numbers, so 1.10 passes against 1.9. A current version with extra
    // parts passes, but one with fewer parts than required fails, as 1.2 does against 1.2.0. An
    // empty requirement is met by 2.0, a part that isn't a number counts as 0, and spaces are
    // ignored.
    const struct
    {
        const char* current;
        const char* required;
        bool passes;
    } cases[] = {
        {"2.0", "", true},     {"1.10", "1.9", true}, {"1.9", "1.10", false}, {"1.2.3", "1.2", true}, {"1.2", "1.2.0", false},
        {"1.2.a", "1.2.0", true}, {"1.2", "1.2", true}, {"1..2", "1.0.2", false}, {"", "0.1", false}, {" 1 .2", "1.2", true},
        {"0.1.0", "0.1.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionUtils::CheckVersion(c.current, c.required), c.passes) << c.current << " against " << c.required;
}

TEST(Constants, CountdownTexts)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    TextManager::InitializeMain();
    // The unit letters are looked up under these tags, so the texts expected below depend on this
    // table and on English being the main language.
    TextManager::AddSupportedLanguageMain(
        "en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{{"lbl_tr_d", "d"}, {"lbl_tr_h", "h"}, {"lbl_tr_m", "m"}, {"lbl_tr_s", "s"}}));
    TextManager::SetMainLanguageMain("en");
    EXPECT_EQ(Countdown::BuildString(0), "");
    EXPECT_EQ(Countdown::BuildString(-30), "");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Units that come to zero are left out, as
    // with 3600 below.
    EXPECT_EQ(Countdown::BuildString(90061), "1d 1h 1m 1s");
    EXPECT_EQ(Countdown::BuildString(3600), "1h");
    // Rounding comes before the split into units, so 59.5 becomes 60 and shows as a minute. 58.5
    // and 2.5 go down to the even 58 and 2.
    EXPECT_EQ(Countdown::BuildString(59.5f), "1m") << "halves to even: 60";
    EXPECT_EQ(Countdown::BuildString(58.5f), "58s");
    EXPECT_EQ(Countdown::BuildString(2.5f), "2s");
    EXPECT_EQ(Countdown::BuildString(-4.0f), "");
    // The arguments are hours, minutes and seconds; the hours are not carried into days, and the
    // zero minutes are dropped.
    EXPECT_EQ(Countdown::BuildString(25, 0, 5), "25h 5s") << "the three-part form keeps hours above 23";
}

TEST(Constants, ReleaseValuesComeFromTheReleaseSettings)
{
    EXPECT_TRUE(ExternalUrl::GetAppUrl().starts_with("https://"));
    // The general address resolves to the Android one, while the iOS address is only checked for
    // being present.
    EXPECT_EQ(ExternalUrl::GetAppUrl(), ExternalUrl::androidAppUrl());
    EXPECT_NE(ExternalUrl::iOSAppUrl(), "");
    for (const std::string* key : {&TapjoyConfig::debugAndroidSdkKey(), &TapjoyConfig::debugIOSSdkKey(), &TapjoyConfig::liveAndroidSdkKey(),
                                   &TapjoyConfig::liveIOSSdkKey()})
        EXPECT_EQ(key->size(), 60u) << *key;
    // The key in use is the live Android one, not a debug key.
    EXPECT_EQ(TapjoyConfig::sdkKey(), TapjoyConfig::liveAndroidSdkKey());
    EXPECT_EQ(Android::keyStorePass().size(), 25u);
    EXPECT_EQ(Android::keyStorePass(), Android::keyAliasPass());
    EXPECT_NE(Android::keyAliasName(), "");
    // A missing setting reads as an empty text and raises no error, which is why the checks above
    // compare against "" to prove that a value exists.
    EXPECT_EQ(ReleaseSettings::Get("Android", "missing"), "");
}
