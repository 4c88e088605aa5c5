/*
 * Checks the crate result panel, which shows what a crate gave: a new weapon, an upgrade or a
 * repair. The fixture parses a small weapon catalogue, gives the player two weapons and builds a
 * panel whose parts the tests read after Show. Other tests upgrade a weapon and call
 * BuildUpgradeSubtitle directly, run engine frames to follow the opening effect, or take the panel
 * from the scene builder to check its layout. Weapons must be given before Show, since one the
 * player does not own leaves the card unchanged.
 */
#include "StoreTitleData.h"

#include "engine/storage/KeyValueStore.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksStoreScreenBuilder.h"
#include "game/screens/weapons/ksUIWeapon.h"
#include "game/screens/weapons/ksWeaponScreensBuilder.h"

#include <filesystem>
#include <unistd.h>

namespace
{
using nlohmann::json;
using Kestrune::CrateResult;
using Kestrune::WeaponUtils;

// W1 has steps for the stats the upgrade tests raise; W2 has just a category and a maintenance
// figure, enough for a new-weapon gift.
class CrateResultPanel : public StoreTitleData
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_Dir);
        // Settings go to a file in the test's own folder, chosen before GameSettings and the
        // back-end layer start, so that values saved by another run do not reach the test.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        StoreTitleData::SetUp();
        // Makes records of an id and one value, with the value under the field name that the table
        // uses.
        auto ids = [](std::initializer_list<std::pair<const char*, const char*>> i_Records, const char* i_Field) {
            json list = json::array();
            for (const auto& [id, value] : i_Records)
                list.push_back({{"id", id}, {i_Field, value}});
            return list;
        };
        // The steps are uneven: 1 to 1.5 is 0.5 and 1.5 to 3.5 is 2, so a gain taken from the
        // wrong step would show.
        json zoom = ids({{"Z0", "1"}, {"Z1", "1.5"}, {"Z2", "3.5"}}, "realvalue");
        // W1 names the first and last record of a stat and the number of steps between them: range
        // runs from R0 to R2 in 2 steps, so step 1 is R1. Time has no table and counts from 20 by
        // 2.
        Parse({{"Weapons", json::array({{{"id", "W1"}, {"category", "iron"}, {"maintenance", "20"}, {"precisionmin", "P0"}, {"precisionmax", "P1"},
                                         {"precisiontotstep", "1"}, {"rangemin", "R0"}, {"rangemax", "R2"}, {"rangetotstep", "2"}, {"zoommin", "Z0"},
                                         {"zoommax", "Z2"}, {"zoomtotstep", "2"}, {"reliabilitymin", "L0"}, {"reliabilitymax", "L1"},
                                         {"reliabilitytotstep", "1"}, {"timemin", "20"}, {"timestep", "2"}, {"timetotstep", "4"}},
                                        {{"id", "W2"}, {"category", "acog"}, {"maintenance", "10"}}})},
               {"WeaponRange", ids({{"R0", "100"}, {"R1", "110"}, {"R2", "130"}}, "range")},
               {"WeaponZoom", zoom},
               {"WeaponPrecision", ids({{"P0", "40"}, {"P1", "43.5"}}, "percentage")},
               {"WeaponReliability", ids({{"L0", "50"}, {"L1", "54"}}, "percentage")},
               {"Crate", json::array({{{"id", "C1"}, {"icon", "ic_crate01"}}})}});
        // Given after Parse, so that the ids name weapons the catalogue holds.
        WeaponUtils::GiveWeaponToPlayer("W1");
        WeaponUtils::GiveWeaponToPlayer("W2");
    }
    // GoogleTest also calls this after a fatal failure, so the folder is removed then too.
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    ksPnlCrateResult* Panel()
    {
        ksPnlCrateResult* panel = NewPanel<ksPnlCrateResult>("pnl_crate_result");
        SceneObject* root = panel->gameObject();
        panel->m_Flash = Part<UISprite>("spr_flash", root);
        // The tweens start disabled, so nothing moves until PlayEffect. The panel finds them
        // itself on the flash and crate objects; the effect test reads them back through the
        // panel's fields.
        TweenAlpha* fade = panel->m_Flash->gameObject()->AddComponent<TweenAlpha>();
        fade->duration = 0.2f;
        fade->SetEnabled(false);
        panel->m_Crate = Part<UITexture>("tex_crate", root);
        TweenPosition* slide = panel->m_Crate->gameObject()->AddComponent<TweenPosition>();
        slide->duration = 0.3f;
        slide->SetEnabled(false);
        panel->m_Title = Part<UILabel>("lbl_title", root);
        panel->m_Subtitle = Part<UILabel>("lbl_subtitle", root);
        SceneObject* iconSubtitle = SceneObject::Create("subtitle_icon", root);
        ksIconLabel* iconLabel = iconSubtitle->AddComponent<ksIconLabel>();
        iconLabel->m_Label = Part<UILabel>("lbl", iconSubtitle);
        iconLabel->m_IconTexture = Part<UITexture>("tex", iconSubtitle);
        panel->m_SubtitleWithIcon = iconLabel;
        panel->m_Glow = SceneObject::Create("glow", root);
        // Off here, so an upgrade shown after a new weapon has to switch that weapon's glow off.
        panel->m_GlowOnUpgradeWeapon = false;
        panel->m_OneButtonLayout = SceneObject::Create("one_button", root);
        panel->m_TwoButtonLayout = SceneObject::Create("two_buttons", root);
        // Each layout has a proceed button, while equip is in the two-button one alone.
        panel->m_ProceedButtons = {Part<UIButton>("btn_ok", panel->m_OneButtonLayout.Get()), Part<UIButton>("btn_later", panel->m_TwoButtonLayout.Get())};
        panel->m_EquipButton = Part<UIButton>("btn_equip", panel->m_TwoButtonLayout.Get());
        panel->m_Content = SceneObject::Create("content", root);
        SceneObject* templates = SceneObject::Create("templates", root);
        templates->SetActive(false);
        panel->m_UIWeaponTemplate = ksWeaponScreensBuilder::BuildCardTemplate(templates);
        root->SetActive(true);
        return panel;
    }

    // Expected texts come from the same table as the panel's, so rewording one does not break a
    // test.
    static std::string T(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }

    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() / ("ks_crate_result_" + std::to_string(::getpid()));
};
}

TEST_F(CrateResultPanel, EachKindHasItsTitleSubtitleAndButtons)
{
    ksPnlCrateResult* panel = Panel();
    panel->Show(CrateResult::NewWeapon, "W2", "");
    EXPECT_EQ(panel->m_Title->text(), T("lbl_Weapon_Unlocked"));
    EXPECT_TRUE(panel->m_TwoButtonLayout->activeSelf());
    EXPECT_FALSE(panel->m_OneButtonLayout->activeSelf());
    EXPECT_TRUE(panel->m_Glow->activeSelf());
    EXPECT_EQ(panel->m_Subtitle->text(), T("lbl_Acog"));
    // Both subtitle labels get the category name; which one is seen depends on the icon.
    EXPECT_EQ(panel->m_SubtitleWithIcon->m_Label->text(), T("lbl_Acog"));

    // The panel is reused from here on, so a Show must also undo what the one before it left:
    // buttons, glow and subtitle.
    panel->Show(CrateResult::Upgrade, "W1", "Precision");
    EXPECT_EQ(panel->m_Title->text(), T("popUp_Upgrade_Title"));
    EXPECT_TRUE(panel->m_OneButtonLayout->activeSelf());
    EXPECT_FALSE(panel->m_TwoButtonLayout->activeSelf());
    EXPECT_TRUE(panel->m_Subtitle->gameObject()->activeSelf());
    EXPECT_FALSE(panel->m_SubtitleWithIcon->gameObject()->activeSelf());
    EXPECT_FALSE(panel->m_Glow->activeSelf()) << "no glow on upgrades in this scene";

    panel->Show(CrateResult::Repair, "W1", "");
    EXPECT_EQ(panel->m_Title->text(), T("popUp_Repair_Title"));
    // A repair has no subtitle, and the upgrade's text must not stay behind.
    EXPECT_EQ(panel->m_Subtitle->text(), "");
    EXPECT_TRUE(panel->m_OneButtonLayout->activeSelf());

    // None leaves everything as it was.
    panel->Show(CrateResult::None, "W2", "");
    EXPECT_EQ(panel->m_Title->text(), T("popUp_Repair_Title"));
    EXPECT_TRUE(panel->m_OneButtonLayout->activeSelf());
}

TEST_F(CrateResultPanel, ANewWeaponShowsItsCategoryIconOrThePlainSubtitle)
{
    ksPnlCrateResult* panel = Panel();
    panel->Show(CrateResult::NewWeapon, "W1", "");
    const std::shared_ptr<Texture> icon = Kestrune::GameCategoryUtils::GetGameCategoryIcon(Kestrune::GameCategory::Iron);
    // The two checks mirror each other: exactly one subtitle is visible, whether or not the icon
    // can be loaded here.
    EXPECT_EQ(panel->m_SubtitleWithIcon->gameObject()->activeSelf(), icon != nullptr);
    EXPECT_EQ(panel->m_Subtitle->gameObject()->activeSelf(), icon == nullptr);
    EXPECT_EQ(panel->m_SubtitleWithIcon->m_IconTexture->mainTexture, icon);

    // A weapon without a category has no icon: the plain subtitle shows its (empty) name.
    Parse({{"Weapons", json::array({{{"id", "W3"}, {"category", "none"}}})}});
    WeaponUtils::GiveWeaponToPlayer("W3");
    panel->Show(CrateResult::NewWeapon, "W3", "");
    EXPECT_FALSE(panel->m_SubtitleWithIcon->gameObject()->activeSelf());
    EXPECT_TRUE(panel->m_Subtitle->gameObject()->activeSelf());
    EXPECT_EQ(panel->m_Subtitle->text(), "");
}

TEST_F(CrateResultPanel, UpgradeSubtitleGivesTheGainOfTheLastStep)
{
    // These calls leave range, precision and time at step 1 and zoom at step 2, while reliability
    // stays at step 0.
    WeaponUtils::UpgradePlayerWeapon("W1", "Range");
    WeaponUtils::UpgradePlayerWeapon("W1", "Zoom");
    WeaponUtils::UpgradePlayerWeapon("W1", "Zoom");
    WeaponUtils::UpgradePlayerWeapon("W1", "Precision");
    WeaponUtils::UpgradePlayerWeapon("W1", "Time");
    Kestrune::MeasuringUnit::SetUseMeters(true);
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Range"), T("lbl_wea_info_03") + " +10" + T("lbl_wea_txt_03"));
    Kestrune::MeasuringUnit::SetUseMeters(false);
    // 110 m is 120 yd and 100 m 109 yd once each is rounded.
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Range"), T("lbl_wea_info_03") + " +11" + T("lbl_wea_txt_03_y"));
    // Only the last step counts: Z1 to Z2 is 3.5 - 1.5 = 2, not the 2.5 gained since Z0. A whole
    // gain is written without a decimal.
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Zoom"), T("lbl_wea_info_04") + " +2" + T("lbl_wea_txt_04"));
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Precision"), T("prf_m05") + " +3.5" + T("lbl_wea_txt_05"));
    // Time has no records to compare, so the gain is the timestep of 2.
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Time"), T("lbl_wea_info_02") + " +2" + T("lbl_wea_txt_02"));
    // At step 0 there is no step before: the gain is 0.
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Reliability"), T("lbl_wea_info_05") + " +0" + T("lbl_wea_txt_05"));
    // A stat name without a subtitle of its own gives an empty text.
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Recoil"), "");

}

TEST_F(CrateResultPanel, ZoomGainKeepsOneDecimalWhenItHasOne)
{
    // One upgrade goes from Z0 to Z1, a gain of 1.5 - 1 = 0.5.
    WeaponUtils::UpgradePlayerWeapon("W1", "Zoom");
    EXPECT_EQ(ksPnlCrateResult::BuildUpgradeSubtitle("W1", "Zoom"), T("lbl_wea_info_04") + " +0.5" + T("lbl_wea_txt_04"));
}

TEST_F(CrateResultPanel, OpeningEffectFlashesThenSlidesTheOpenedCrate)
{
    ksPnlCrateResult* panel = Panel();
    int completed = 0, proceeds = 0, equips = 0;
    ScopedConnection a = panel->onEffectCompletedEvent().Connect([&] { ++completed; });
    ScopedConnection b = panel->onProceedEvent().Connect([&] { ++proceeds; });
    ScopedConnection c = panel->onEquipSelectedEvent().Connect([&] { ++equips; });
    // C1 has the icon ic_crate01; the opened picture is that name with _o added.
    panel->SetCrateIcon("C1");
    EXPECT_EQ(panel->m_Crate->mainTexture, Icon("ic_crate01_o"));
    panel->PlayEffect();
    // 0.1 s in, halfway through the 0.2 s flash.
    engine.RunFrames(6, 1.0f / 60.0f);
    EXPECT_TRUE(panel->m_FlashTweenAlpha->enabled());
    EXPECT_FALSE(panel->m_CrateTweenPosition->enabled());
    // 18 frames make 0.3 s: the flash ended at about 0.2 s, and the 0.3 s slide lasts until about
    // 0.5 s.
    engine.RunFrames(12, 1.0f / 60.0f);
    EXPECT_TRUE(panel->m_CrateTweenPosition->enabled()) << "the slide follows the flash";
    EXPECT_EQ(completed, 0);
    // At 0.8 s both tweens are over, and the event must have come once, not once per tween.
    engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(completed, 1);

    // Both proceed buttons are clicked but one lies in the hidden layout, so one click counts.
    // Equip is ignored in the one-button layout and reported after the switch.
    panel->ShowOneButtonLayout();
    for (const WeakRef<UIButton>& button : panel->m_ProceedButtons)
        button->OnClick();
    panel->m_EquipButton->OnClick();
    panel->ShowTwoButtonLayout();
    panel->m_EquipButton->OnClick();
    EXPECT_EQ(proceeds, 1) << "only the button of the layout shown";
    EXPECT_EQ(equips, 1);

    // An id missing from the catalogue clears the picture instead of keeping the last crate's.
    panel->SetCrateIcon("Unknown");
    EXPECT_FALSE(panel->m_Crate->mainTexture);
}

TEST_F(CrateResultPanel, TheCardShowsTheWeaponAsTheGiftLeftIt)
{
    ksPnlCrateResult* panel = Panel();
    ksUIWeapon* card = panel->uiWeapon();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->gameObject()->name(), ksPnlCrateResult::s_CardName);
    EXPECT_EQ(card->gameObject()->parent(), panel->m_Content.Get());
    panel->Show(CrateResult::NewWeapon, "W2", "");
    EXPECT_EQ(card->weaponId(), "W2");
    panel->Show(CrateResult::Repair, "W1", "");
    EXPECT_EQ(card->weaponId(), "W1");
    EXPECT_TRUE(card->isRepairAnimationPlaying());
    // A weapon the player does not own leaves the card as it was.
    panel->Show(CrateResult::Upgrade, "W9", "Range");
    EXPECT_EQ(card->weaponId(), "W1");
}

TEST_F(CrateResultPanel, TheSceneCardFillsItsContentArea)
{
    SceneObject* root = SceneObject::Create("UI Root");
    root->AddComponent<UIPanel>();
    // This panel comes from the scene builder and not from Panel, because the builder's anchoring
    // of the card is what is tested.
    ksPnlCrateResult* panel = ksStoreScreenBuilder::BuildCrateResult(root);
    panel->gameObject()->SetActive(true);
    panel->Show(CrateResult::Repair, "W1", "");
    ksUIWeapon* card = panel->uiWeapon();
    ASSERT_NE(card, nullptr);
    const UIWidget* cardWidget = card->GetComponent<UIWidget>();
    ASSERT_NE(cardWidget, nullptr) << "the card takes its content area's edges";
    const Rect area = panel->m_Content->GetComponent<UIWidget>()->screenRect();
    const Rect rect = cardWidget->screenRect();
    EXPECT_FLOAT_EQ(rect.x, area.x);
    EXPECT_FLOAT_EQ(rect.y, area.y);
    EXPECT_FLOAT_EQ(rect.width, area.width);
    EXPECT_FLOAT_EQ(rect.height, area.height);
    // What the card shows lies within the area.
    const Rect back = card->m_BackPanel->screenRect();
    // The back panel may be smaller than the area but must not stick out on any side.
    EXPECT_GE(back.x, area.x);
    EXPECT_GE(back.y, area.y);
    EXPECT_LE(back.x + back.width, area.x + area.width);
    EXPECT_LE(back.y + back.height, area.y + area.height);
}
