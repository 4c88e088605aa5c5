/*
 * Tests the weapon cards, the inventory grid made of them and the navbar with the equipped weapon.
 * The fixture loads the built-in catalogue and texts and starts with a player to whom each test
 * gives weapons through Own and Played. Cards combine the catalogue entry with the player's copy
 * of the weapon. The inventory's layout then decides the band, the button and the action a card
 * offers. Data set after a card or panel was built is mostly picked up by an explicit refresh; a
 * change of the equipped weapon also reaches the navbar by itself.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDump.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapon.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/weapons/ksPnlInventory.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"
#include "game/screens/weapons/ksUIWeapon.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Kestrune;
using Layout = ksPnlInventory::LayoutType;

// The built-in catalogue and texts, and a player whose weapons each test sets.
class WeaponScreensTest : public ::testing::Test
{
protected:
    // The process id and the test name make the folder differ between tests and between test
    // processes running side by side, so they do not share a preferences file.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_weapons_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* ui = nullptr;

    void SetUp() override
    {
        // The store is pointed at the test's own file before the settings are initialized, so that
        // they do not start from another file.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        ksPlayFabManager::InitializeMain();
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
        // The unit is a static setting which one test switches to yards, so it is set again for
        // each test.
        MeasuringUnit::SetUseMeters(true);
        ui = SceneObject::Create("UI Root");
    }
    void TearDown() override
    {
        KeyValueStore::UseSharedFile("");
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing, so tidying up
        // cannot fail the test.
        std::filesystem::remove_all(m_Dir, ignored);
    }

    static ksPlayFabPlayerData& Player() { return *ksPlayFabManager::playerDataMain(); }
    // Gives the player a weapon at a maintenance value and upgrade step.
    static ksPDPlayerWeapon* Own(const std::string& i_Id, int i_Maintenance, int i_PrecisionStep = 0)
    {
        auto weapon = std::make_unique<ksPDPlayerWeapon>(i_Id);
        weapon->SetMaintenance(i_Maintenance);
        weapon->SetPrecisionStep(i_PrecisionStep);
        // Taken before the move, since the unique_ptr is null afterwards. The player's list owns
        // the weapon from then on, and the pointer is good for as long as the list keeps it.
        ksPDPlayerWeapon* result = weapon.get();
        Player().playerWeapons().AddWeapon(std::move(weapon));
        return result;
    }
    // Records three matches with the weapon. An owned weapon without matches counts as new and
    // lights the notification, so this is how a test keeps that mark off.
    static void Played(const std::string& i_Id) { Player().victories().SetMatchForWeapon(i_Id, 3); }

    // One card copied from the template, shown and bound.
    ksUIWeapon* Card(const std::string& i_Id)
    {
        ksUIWeapon* cardTemplate = ksWeaponScreensBuilder::BuildCardTemplate(ui);
        SceneObject* copy = SceneObject::Instantiate(*cardTemplate->gameObject(), ui);
        copy->SetActive(true);
        ksUIWeapon* card = copy->GetComponent<ksUIWeapon>();
        card->Bind(i_Id);
        // Refreshed at once, so the widgets can be read without stepping a frame.
        card->RefreshData();
        return card;
    }
    // A missing label gives a text no test expects, so the comparison fails with a readable
    // message and the null reference is not followed.
    static std::string Text(const WeakRef<UILabel>& i_Label) { return i_Label ? i_Label->text() : "<none>"; }
    // Needs an id the card has a bar for, because GetWeaponStat returns null for an unknown one.
    static std::string StatText(ksUIWeapon* i_Card, const std::string& i_Id) { return Text(i_Card->GetWeaponStat(i_Id)->m_StatLevelLabel); }
    static float StatFill(ksUIWeapon* i_Card, const std::string& i_Id) { return i_Card->GetWeaponStat(i_Id)->m_StatLevel->fillAmount(); }
    // A missing object counts as not shown.
    static bool Shown(const WeakRef<SceneObject>& i_Object) { return i_Object && i_Object->activeSelf(); }

    // Opens a new inventory, applies the layout and runs one frame before the test looks at the
    // cards or at the centred one.
    ksPnlInventory* OpenInventory(Layout i_Layout)
    {
        ksPnlInventory* inventory = ksWeaponScreensBuilder::BuildInventory(ui);
        ksUI::Open(inventory);
        inventory->SetLayout(i_Layout, true);
        engine.Step(0.02f);
        return inventory;
    }
};

TEST_F(WeaponScreensTest, ACardShowsTheCatalogueWeaponAtStepZeroWhenNotOwned)
{
    ksUIWeapon* card = Card("Weap02_Iron");
    EXPECT_EQ(card->weaponId(), "Weap02_Iron");
    EXPECT_EQ(Text(card->m_WeaponName), "Warden Carbine - Uncommon");
    // A known rarity colours the name; the test with the made-up rarity RarX expects it to stay
    // white.
    EXPECT_NE(card->m_WeaponName->color, Color::white());
    EXPECT_EQ(card->m_Thumbnail->textureName, "ic_weap02_iron");
    EXPECT_EQ(card->m_BackPanel->spriteName, "card_back_iron");
    EXPECT_TRUE(Shown(card->m_MaintenanceBar));
    // A weapon the player does not own has no wear of its own, so its bar is full.
    EXPECT_FLOAT_EQ(card->m_MaintenanceLevel->fillAmount(), 1.0f);
    EXPECT_EQ(Text(card->m_BucksLabel), "1");
    EXPECT_EQ(Text(card->m_CoinsLabel), "200");

    EXPECT_EQ(StatText(card, WeaponUtils::s_StatId_Precision), "48%");
    EXPECT_FLOAT_EQ(StatFill(card, WeaponUtils::s_StatId_Precision), 0.48f);
    EXPECT_EQ(StatText(card, WeaponUtils::s_StatId_Range), "180m");
    // The bar shows the range as a share of 1100 m, so 180 m fills about 0.16 of it. Precision is
    // a percentage and fills directly: 48% gives 0.48.
    EXPECT_FLOAT_EQ(StatFill(card, WeaponUtils::s_StatId_Range), 180.0f / 1100.0f);
    EXPECT_EQ(StatText(card, WeaponUtils::s_StatId_Zoom), "1x");
    EXPECT_EQ(StatText(card, WeaponUtils::s_StatId_Reliability), "55%");
    EXPECT_EQ(card->GetWeaponStat(WeaponUtils::s_StatId_Precision)->m_StatLevel->color, card->m_StatDefaultBarColor);
    // Stats can be asked for by number or by id, and both forms return null for one that does not
    // exist.
    EXPECT_EQ(card->GetWeaponStat(99), nullptr);
    EXPECT_EQ(card->GetWeaponStat("Recoil"), nullptr);
}

TEST_F(WeaponScreensTest, TheTopStepShowsTheTopColourAndYardsAreRounded)
{
    // Step 4 is the top one: precision climbs from 48% at step 0 to 57% at step 3 and 60% here.
    Own("Weap02_Iron", 70, 4);
    ksUIWeapon* top = Card("Weap02_Iron");
    // Card has already refreshed once with the old colour, so the new one needs another refresh to
    // show.
    top->m_StatMaxBarColor = {1, 0.8f, 0, 1};
    top->RefreshData();
    EXPECT_EQ(StatText(top, WeaponUtils::s_StatId_Precision), "60%");
    EXPECT_EQ(top->GetWeaponStat(WeaponUtils::s_StatId_Precision)->m_StatLevel->color, top->m_StatMaxBarColor);

    // One step below the top must bring the default colour back, so the refresh has to set the
    // colour in both cases.
    Player().playerWeapons().GetWeapon("Weap02_Iron")->SetPrecisionStep(3);
    top->RefreshData();
    EXPECT_EQ(StatText(top, WeaponUtils::s_StatId_Precision), "57%");
    EXPECT_EQ(top->GetWeaponStat(WeaponUtils::s_StatId_Precision)->m_StatLevel->color, top->m_StatDefaultBarColor);

    MeasuringUnit::SetUseMeters(false);
    top->RefreshData();
    // 180 m is 196.85 yd.
    EXPECT_EQ(StatText(top, WeaponUtils::s_StatId_Range), "197yd");
}

TEST_F(WeaponScreensTest, AnUnknownRarityAndACategoryWithoutPicturesStayPlain)
{
    // Built by hand and bound by pointer, so the catalogue does not need an entry with an unknown
    // rarity. It is a local object that the card merely refers to for this test.
    ksTDWeapon odd("Weap99");
    odd.SetName("Prototype");
    odd.SetRarityId("RarX");
    odd.SetMenuIconName("ic_weap99");
    odd.SetCategory(GameCategory::All);
    // The card shows a real weapon first. Binding the odd one then has to remove the old thumbnail
    // and back picture, not just leave out new ones.
    ksUIWeapon* card = Card("Weap01_Iron");
    card->Bind(&odd);
    // The separator stays even though there is no rarity name to follow it.
    EXPECT_EQ(Text(card->m_WeaponName), "Prototype - ");
    EXPECT_EQ(card->m_WeaponName->color, Color::white());
    // The weapon does have an icon name, but the category All leads to no picture.
    EXPECT_FALSE(card->m_Thumbnail->hasTexture());
    EXPECT_EQ(card->m_BackPanel->spriteName, "");
}

TEST_F(WeaponScreensTest, TheRepairAnimationRefillsInTwoAndAHalfSecondsThroughTheColours)
{
    // Worn out completely, so the bar starts at 0 and the animation has the whole way to go.
    Own("Weap02_Iron", 0);
    ksUIWeapon* card = Card("Weap02_Iron");
    EXPECT_FLOAT_EQ(card->m_MaintenanceLevel->fillAmount(), 0.0f);
    const Color empty = card->m_MaintenanceLevel->color;
    card->PlayRepairAnimation();
    std::vector<float> fills;
    for (int i = 0; i < 6; ++i)
    {
        // After round i the animation has run (i + 1) x 0.5 s. Thus fills[3] is taken at 2.0 s and
        // is still below 1, while fills[4] is taken at 2.5 s and must be full.
        engine.Step(0.5f);
        fills.push_back(card->m_MaintenanceLevel->fillAmount());
    }
    EXPECT_LT(fills[0], fills[1]);
    EXPECT_LT(fills[3], 1.0f);
    EXPECT_FLOAT_EQ(fills[4], 1.0f);
    EXPECT_FALSE(card->isRepairAnimationPlaying());
    EXPECT_NE(card->m_MaintenanceLevel->color, empty);
    // The final colour is compared with the one the card's own table gives for 0.9, so the test
    // does not depend on the colours chosen there.
    EXPECT_EQ(card->m_MaintenanceLevel->color, card->m_MaintenanceBarAppearance->GetColor(0.9f));
}

TEST_F(WeaponScreensTest, AStatBlinksOnceAndHidingTheCardStopsIt)
{
    ksUIWeapon* card = Card("Weap02_Iron");
    UITweener* blink = card->GetWeaponStat(WeaponUtils::s_StatId_Range)->m_Blink.Get();
    // An unknown stat id is ignored.
    card->BlinkStat("Recoil"); // no such bar
    card->BlinkRange();
    EXPECT_TRUE(blink->enabled());
    // One second is enough for the blink to finish and switch its tweener off by itself.
    engine.Step(1.0f);
    EXPECT_FALSE(blink->enabled());

    card->BlinkRange();
    // Hidden in the middle of a blink. The tweener has to be off at once, with no frame in
    // between, or it would carry on when the card is shown again.
    card->gameObject()->SetActive(false);
    EXPECT_FALSE(blink->enabled());
}

TEST_F(WeaponScreensTest, BarAppearanceTakesTheFirstThresholdAboveTheFraction)
{
    ksUIBarAppearance bar;
    // With no levels set there is nothing to choose from, and the answer is white.
    EXPECT_EQ(bar.GetColor(0.5f), Color::white());
    const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
    bar.m_Levels = {{0.25f, red}, {0.5f, yellow}, {0.9f, green}};
    // A threshold belongs to the next level: 0.25 is not below 0.25, so it moves on to yellow,
    // while 0.49 still lies below 0.5. Past the last threshold the last colour stays, so 0.95 and
    // 3 are green, and a negative fraction takes the first.
    for (const auto& [fraction, color] : std::vector<std::pair<float, Color>>{
             {-1.0f, red}, {0.0f, red}, {0.25f, yellow}, {0.49f, yellow}, {0.5f, green}, {0.95f, green}, {3.0f, green}})
        EXPECT_EQ(bar.GetColor(fraction), color) << fraction;
}

TEST_F(WeaponScreensTest, TheGridHoldsOneCardPerCatalogueWeaponInOrder)
{
    ksPnlInventory* inventory = OpenInventory(Layout::Inventory);
    const ksTDWeapons& weapons = ksPlayFabManager::titleDataMain()->weapons();
    // Fatal, because the loop below uses the catalogue's count to index the cards.
    ASSERT_EQ(static_cast<int>(inventory->uiWeapons().size()), weapons.weaponCount());
    for (int i = 0; i < weapons.weaponCount(); ++i)
    {
        ksUIWeapon* card = inventory->uiWeapons()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(card->weaponId(), weapons.GetWeapon(i)->id());
        EXPECT_EQ(card->gameObject()->name(), weapons.GetWeapon(i)->id());
        EXPECT_EQ(card->gameObject()->parent(), inventory->m_Grid->gameObject());
    }
    // Looking a card up by id has to give the very card that stands in the catalogue's fifth
    // place.
    EXPECT_EQ(inventory->GetUIWeapon("Weap05_Acog"), inventory->uiWeapons()[4].Get());
    EXPECT_EQ(inventory->GetUIWeapon("nope"), nullptr);
}

// The inventory layout's table: equipped, broken, upgraded and new, and not owned.
TEST_F(WeaponScreensTest, TheInventoryLayoutShowsThePlayersWeapons)
{
    Own("Weap01_Iron", 100);
    Own("Weap02_Iron", 0);
    Own("Weap04_Acog", 80, 1);
    Own("Weap05_Acog", 85);
    // The one owned weapon here that is neither equipped, broken nor upgraded. Having been played,
    // it must show no notification, unlike Weap04_Acog, which was not.
    Played("Weap05_Acog");
    WeaponUtils::SetEquippedWeaponId("Weap01_Iron");
    ksPnlInventory* inventory = OpenInventory(Layout::Inventory);
    EXPECT_FALSE(inventory->m_ProceedButton->gameObject()->activeSelf());

    ksUIWeapon* equipped = inventory->GetUIWeapon("Weap01_Iron");
    EXPECT_TRUE(Shown(equipped->m_EquippedOverlay));
    EXPECT_FALSE(equipped->m_BlackMask->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(equipped->m_Band));
    // For an equipped weapon in working order there is nothing to press, so the label "Equipped"
    // takes the button's place.
    EXPECT_FALSE(equipped->m_MainButton->gameObject()->activeSelf());
    EXPECT_EQ(Text(equipped->m_MainLabel), "Equipped");
    EXPECT_FALSE(Shown(equipped->m_Notification));
    EXPECT_FALSE(Shown(equipped->m_MaintenanceBar)); // a basic weapon

    ksUIWeapon* broken = inventory->GetUIWeapon("Weap02_Iron");
    EXPECT_TRUE(Shown(broken->m_Band));
    EXPECT_EQ(Text(broken->m_BandLabel), "Broken");
    EXPECT_EQ(Text(broken->m_MainButtonLabel), "Repair");
    EXPECT_TRUE(Shown(broken->m_PricePanel));
    EXPECT_TRUE(Shown(broken->m_Notification));

    ksUIWeapon* upgraded = inventory->GetUIWeapon("Weap04_Acog");
    EXPECT_EQ(Text(upgraded->m_BandLabel), "Upgraded");
    EXPECT_TRUE(Shown(upgraded->m_Band));
    EXPECT_EQ(Text(upgraded->m_MainButtonLabel), "Equip");
    EXPECT_TRUE(Shown(upgraded->m_Notification)); // never played

    EXPECT_FALSE(Shown(inventory->GetUIWeapon("Weap05_Acog")->m_Notification));

    // Left out of the weapons given above, so the card is masked and offers neither button nor
    // label in this layout.
    ksUIWeapon* locked = inventory->GetUIWeapon("Weap03_Iron");
    EXPECT_TRUE(locked->m_BlackMask->gameObject()->activeSelf());
    EXPECT_FALSE(locked->m_MainButton->gameObject()->activeSelf());
    EXPECT_FALSE(locked->m_MainLabel->gameObject()->activeSelf());

    // Equipping breaks nothing of the overlay: a broken equipped weapon keeps it.
    WeaponUtils::SetEquippedWeaponId("Weap02_Iron");
    // Works out the layout's part of the existing cards again, so the pointer taken earlier still
    // refers to the card in the grid.
    inventory->UpdateCustomData();
    EXPECT_TRUE(Shown(broken->m_EquippedOverlay));
    EXPECT_EQ(Text(broken->m_MainButtonLabel), "Repair");
}

TEST_F(WeaponScreensTest, CardActionsRaiseTheLayoutsChoices)
{
    Own("Weap01_Iron", 100);
    Own("Weap02_Iron", 0);
    Own("Weap05_Acog", 85);
    WeaponUtils::SetEquippedWeaponId("Weap01_Iron");
    ksPnlInventory* inventory = OpenInventory(Layout::Inventory);
    std::vector<std::string> raised;
    inventory->onEquipWeaponSelectedEvent.Subscribe([&](const std::string& i_Id) { raised.push_back("equip " + i_Id); });
    inventory->onRepairWeaponSelectedEvent.Subscribe([&](const std::string& i_Id) { raised.push_back("repair " + i_Id); });
    inventory->onTryWeaponSelectedEvent.Subscribe([&](const std::string& i_Id) { raised.push_back("try " + i_Id); });
    // Raises the card's request directly and skips its button. This also reaches cards whose
    // button is hidden in the current layout.
    auto press = [&](const std::string& i_Id) { inventory->GetUIWeapon(i_Id)->onCustomActionRequestedEvent.Raise(i_Id); };

    press("Weap05_Acog");
    press("Weap02_Iron");
    press("Weap07_Tele"); // not owned: nothing in the inventory

    // The same cards change over to the training choices, and the proceed button appears.
    inventory->SetLayout(Layout::Training, true);
    EXPECT_TRUE(inventory->m_ProceedButton->gameObject()->activeSelf());
    ksUIWeapon* tryable = inventory->GetUIWeapon("Weap07_Tele");
    EXPECT_TRUE(tryable->m_BlackMask->gameObject()->activeSelf());
    EXPECT_TRUE(tryable->m_MainButton->gameObject()->activeSelf());
    EXPECT_EQ(Text(tryable->m_MainButtonLabel), "Try");
    // Not each weapon the player lacks can be tried: Weap07_Tele offers it and Weap08_Tele does
    // not.
    EXPECT_FALSE(inventory->GetUIWeapon("Weap08_Tele")->m_MainButton->gameObject()->activeSelf());
    EXPECT_EQ(Text(inventory->GetUIWeapon("Weap05_Acog")->m_MainButtonLabel), "Try");
    // This one goes through the real button, which covers the step from the click to the card's
    // request that press leaves out.
    tryable->m_MainButton->onClick.Raise();
    press("Weap05_Acog");
    // A broken weapon has to be repaired before it can be used, so training offers the repair too.
    press("Weap02_Iron");

    // The whole sequence is compared. The press on Weap07_Tele in the inventory layout must have
    // left no entry, and no press may have raised two.
    EXPECT_EQ(raised, (std::vector<std::string>{"equip Weap05_Acog", "repair Weap02_Iron", "try Weap07_Tele", "try Weap05_Acog",
                                                "repair Weap02_Iron"}));
}

TEST_F(WeaponScreensTest, FilteringShowsOneSightCategory)
{
    ksPnlInventory* inventory = OpenInventory(Layout::Inventory);
    // Filtering switches cards off and keeps them in uiWeapons, in order, which is why going back
    // to All can show them again.
    inventory->FilterWeapons(GameCategory::Acog);
    std::vector<std::string> shown;
    for (const WeakRef<ksUIWeapon>& card : inventory->uiWeapons())
        if (card->gameObject()->activeSelf())
            shown.push_back(card->weaponId());
    EXPECT_EQ(shown, (std::vector<std::string>{"Weap04_Acog", "Weap05_Acog", "Weap06_Acog"}));
    inventory->FilterWeapons(GameCategory::All);
    for (const WeakRef<ksUIWeapon>& card : inventory->uiWeapons())
        EXPECT_TRUE(card->gameObject()->activeSelf());
}

TEST_F(WeaponScreensTest, TheGridCentresOnTheEquippedWeaponOrItsInnerNeighbour)
{
    // At either end of the grid the neighbour is centred: the first weapon gives the second, the
    // last gives the one before it. A weapon further in is centred itself.
    for (const auto& [equipped, centred] : std::vector<std::pair<std::string, std::string>>{
             {"Weap01_Iron", "Weap02_Iron"}, {"Weap10_Tele", "Weap09_Tele"}, {"Weap05_Acog", "Weap05_Acog"}})
    {
        // Each round starts from a player who owns just the weapon it equips.
        Player().playerWeapons().Clear();
        Own(equipped, 50);
        WeaponUtils::SetEquippedWeaponId(equipped);
        ksPnlInventory* inventory = OpenInventory(Layout::Inventory);
        UICenterOnChild* center = inventory->m_Grid->gameObject()->GetComponent<UICenterOnChild>();
        // Fatal, because the name is read through this pointer next.
        ASSERT_NE(center->centeredObject(), nullptr) << equipped;
        EXPECT_EQ(center->centeredObject()->name(), centred);
        // Centring is done once on opening and then switched off, so the component does not go on
        // moving the grid.
        EXPECT_FALSE(center->enabled());
        Object::Destroy(inventory->gameObject());
        // Gives the engine a frame after the destroy, before the next round builds another
        // inventory under the same root.
        engine.Step(0.02f);
    }
}

TEST_F(WeaponScreensTest, TheNavbarShowsTheEquippedWeaponAndItsDotFollowsTheFilter)
{
    // Before the account holds a weapon the button is not shown at all.
    WeaponUtils::SetEquippedWeaponId("");
    ksPnlWeaponNavbar* navbar = ksWeaponScreensBuilder::BuildNavbar(ui);
    ksUI::Open(navbar);
    ksUIWeaponButton* button = navbar->m_WeaponButton.Get();
    EXPECT_FALSE(button->gameObject()->activeSelf());

    Own("Weap01_Iron", 100);
    Own("Weap02_Iron", 0);
    Own("Weap05_Acog", 85);
    // Both of these have been played, so neither counts as new. The dot checked below can then
    // come only from the broken weapon.
    Played("Weap02_Iron");
    Played("Weap05_Acog");
    // No RefreshData follows: the navbar has to react to the change of the equipped weapon by
    // showing its button and picture.
    WeaponUtils::SetEquippedWeaponId("Weap05_Acog");
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "shown once one is equipped";
    EXPECT_EQ(button->m_Weapon->textureName, "ic_weap05_acog");
    EXPECT_TRUE(button->m_Notification->activeSelf()); // the broken iron weapon

    // The broken weapon belongs to the Iron category, so with this filter it no longer lights the
    // dot.
    navbar->FilterNotificationForCategory(GameCategory::Acog);
    EXPECT_FALSE(button->m_Notification->activeSelf());
    // A new weapon of the category lights it; a basic one never counts as new.
    Own("Weap06_Acog", 90);
    navbar->FilterNotificationForCategory(GameCategory::Acog);
    EXPECT_TRUE(button->m_Notification->activeSelf());
    navbar->FilterNotificationForCategory(GameCategory::Iron);
    // Repairing it removes the last reason for the dot within Iron: Weap01_Iron was not played
    // either, but it is a basic weapon. The repair is followed by an explicit refresh.
    Player().playerWeapons().GetWeapon("Weap02_Iron")->SetMaintenance(70);
    navbar->RefreshData();
    EXPECT_FALSE(button->m_Notification->activeSelf());

    // The equipped weapon broken lights no dot on the navbar.
    WeaponUtils::SetEquippedWeaponId("Weap02_Iron");
    // Under the same Iron filter a broken weapon would light the dot, were it not the equipped
    // one.
    Player().playerWeapons().GetWeapon("Weap02_Iron")->SetMaintenance(0);
    EXPECT_EQ(button->m_Weapon->textureName, "ic_weap02_iron"); // refreshed by the change event
    navbar->RefreshData();
    EXPECT_FALSE(button->m_Notification->activeSelf());

    std::vector<std::string> raised;
    navbar->onShopSelectedEvent.Subscribe([&] { raised.push_back("shop"); });
    navbar->onWeaponSelectedEvent.Subscribe([&] { raised.push_back("weapon"); });
    navbar->m_ShopButton->onClick.Raise();
    button->m_Button->onClick.Raise();
    // A closed navbar must not pass clicks on, so the second shop click leaves no entry in the
    // list.
    ksUI::Close(navbar);
    navbar->m_ShopButton->onClick.Raise();
    EXPECT_EQ(raised, (std::vector<std::string>{"shop", "weapon"}));
}
}
