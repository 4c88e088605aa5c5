/*
 * Tests the band on a weapon card that announces a running tournament. It shows when the player is
 * registered for the active event, the event's rules admit the weapon and the player owns it. The
 * fixture loads two weapons and one event as title data, then copies a card from the built
 * template. Tests bind a weapon, change ownership, registration or time, and step a frame or
 * refresh the card before reading the band.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/weapons/ksUIWeapon.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Kestrune::PremiumTournamentUtils;

DateTime At(int i_Hour, int i_Minute = 0, int i_Second = 0)
{
    return DateTime::FromCivil(2026, 5, 4, i_Hour, i_Minute, i_Second, 0);
}

// One tournament running from 10:00 to 12:00 that admits Acog weapons of rarity Rar02 only.
constexpr const char* kConfig = R"({
  "client_config": {"time_tolerance": "30"},
  "tournaments": [
    {"tournament_id": "T1",
     "running_event": {"event_id": "E1", "start_date": "2026-05-04T10:00:00Z", "end_date": "2026-05-04T12:00:00Z", "opened": "true",
       "main_color": "FF0000",
       "rules": {"weapon_rarities": [{"category": "acog", "rarities": ["Rar02"]}]},
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]}}]})";

// Holds the time at 11:00, inside the event, unless a test moves it, so that the band text does
// not depend on the frames run.
class WeaponEventBandTest : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksUIWeapon* card = nullptr;

    void SetUp() override
    {
        clock.SetFollowFrames(false);
        clock.SetUtcNow(At(11));
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        ksPlayFabManager::InitializeMain();
        ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
        // Both entries go in with one call, the event's rule naming a category and rarity that the
        // weapons carry: W_Acog2 fits it, W_Acog1 has the wrong rarity.
        ASSERT_TRUE(titleData.ParseTitleData({
            PlayFabEntry("Weapons", R"([{"id": "W_Acog1", "category": "acog", "rarity": "Rar01", "maintenance": "10"},
                                        {"id": "W_Acog2", "category": "acog", "rarity": "Rar02", "maintenance": "10"}])"),
            PlayFabEntry("PremiumTournamentsConfig", kConfig),
        })) << titleData.lastParseError();
        // Inside the level range 1 to 99 of league L1.
        ksPlayFabManager::statisticsMain()->SetLevel(3);
        SceneObject* ui = SceneObject::Create("UI Root");
        ksUIWeapon* cardTemplate = ksWeaponScreensBuilder::BuildCardTemplate(ui);
        // The tests work on a copy under the same root, switched on explicitly, and leave the
        // template as it was built.
        SceneObject* copy = SceneObject::Instantiate(*cardTemplate->gameObject(), ui);
        copy->SetActive(true);
        card = copy->GetComponent<ksUIWeapon>();
        // With this on, the band takes the event's main_color: FF0000 is checked below as red 1
        // and green 0.
        card->m_BandUseEventColor = true;
    }

    // Gives the player the weapon; ownership of the object moves into the player's weapon list.
    static void Own(const std::string& i_Id)
    {
        auto weapon = std::make_unique<ksPDPlayerWeapon>(i_Id);
        weapon->SetMaintenance(10);
        ksPlayFabManager::playerDataMain()->playerWeapons().AddWeapon(std::move(weapon));
    }
    bool BandShown() const { return card->m_EventBand->activeSelf(); }
    std::string BandText() const { return card->m_EventBandLabel->text(); }
};

TEST_F(WeaponEventBandTest, TheBandCountsDownWhileARegisteredEventAllowsAnOwnedWeapon)
{
    card->Bind("W_Acog2");
    engine.Step(0.02f);
    EXPECT_FALSE(BandShown()); // not registered
    // Kept before the event colours the band, so the end of the test can check that this colour
    // returns.
    const Color fixed = card->m_FixedEventBandColor;

    PremiumTournamentUtils::AddRegistration("T1", "E1", "L1");
    engine.Step(0.02f);
    EXPECT_FALSE(BandShown()); // allowed, but not owned

    Own("W_Acog2");
    // One second before the end of the event, which gives the text "1s".
    clock.SetUtcNow(At(11, 59, 59));
    engine.Step(0.02f);
    EXPECT_TRUE(BandShown());
    EXPECT_EQ(BandText(), "1s");
    EXPECT_EQ(card->m_EventBandBack->color.r, 1.0f);
    EXPECT_EQ(card->m_EventBandBack->color.g, 0.0f);

    // The end time itself still counts as running, but nothing is left to count down, so the
    // ending label replaces the timer.
    clock.SetUtcNow(At(12));
    engine.Step(0.02f);
    EXPECT_TRUE(BandShown());
    EXPECT_EQ(BandText(), "Ending");

    // Past the end no event is active: the band goes, with the scene's own colour.
    clock.SetUtcNow(At(12, 0, 1));
    // One second past the end the band has gone, although that is well within the 30 s of
    // time_tolerance. The tolerance does not prolong the band.
    engine.Step(0.02f);
    EXPECT_FALSE(BandShown());
    EXPECT_EQ(BandText(), "");
    EXPECT_EQ(card->m_EventBandBack->color.r, fixed.r);
    EXPECT_EQ(card->m_EventBandBack->color.b, fixed.b);
}

TEST_F(WeaponEventBandTest, AWeaponTheRulesRefuseShowsNoBand)
{
    // Owned and registered for, so the rarity Rar01 is the one condition that fails.
    Own("W_Acog1");
    PremiumTournamentUtils::AddRegistration("T1", "E1", "L1");
    card->Bind("W_Acog1");
    // Refreshes the card directly, so no frame is needed before reading the band.
    card->RefreshData();
    EXPECT_FALSE(BandShown());
}
}
