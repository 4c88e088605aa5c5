/*
 * Runs the fortune wheel panel on a manually clocked engine and checks what its slices, weapon,
 * overlay and buttons show, and when its callbacks arrive. Apart from the missing-pieces test, the
 * tests parse a daily bonus list first, then build and activate the panel. Animated steps are
 * started through the panel, and the engine is then run for a fixed number of frames, so a
 * callback counted before those frames must have come synchronously. Icons come from a small asset
 * pack that the fixture registers itself.
 */
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "game/screens/wheel/ksWheelScreenBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;

// Members are destroyed in reverse order, so the clock, whose address the engine's config takes,
// has to stay declared before the engine.
class FortuneWheelPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ksPlayFabManager::InitializeMain();
        m_Icons.emplace("icone");
        for (const char* name : {"icon_coins", "icon_bucks", "ic_crate01"})
        {
            // Blank 4x4 textures are enough, since the tests compare texture objects and never
            // look at pixels.
            auto texture = std::make_shared<Texture>(4, 4);
            texture->name = name;
            m_Icons->AddEntry(name, AssetRef(texture));
        }
        AssetPackManager::InitializeMain();
        // The manager is given the address of the descriptor inside the optional, so m_Icons must
        // not be reset or emplaced again while the pack is in use.
        AssetPackManager::AddAssetPackMain(&*m_Icons);
    }

    // Builds i_Count entries whose type and icon repeat every four while id and quantity keep
    // counting: entry 5 is DB5, Bucks, icon_bucks, "105". The quantity is written as a string. A
    // failing ASSERT here returns from this helper only; the calling test goes on.
    static void SetDailyBonus(int i_Count)
    {
        static const char* kTypes[] = {"Coins", "Bucks", "Crate", "Respin"};
        static const char* kIcons[] = {"icon_coins", "icon_bucks", "ic_crate01", ""};
        json list = json::array();
        for (int i = 0; i < i_Count; ++i)
            list.push_back({{"id", "DB" + std::to_string(i)}, {"menuicon", kIcons[i % 4]}, {"type", kTypes[i % 4]}, {"quantity", std::to_string(100 + i)}});
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData({PlayFabEntry("DailyBonus", list.dump())}));
    }

    ksPnlFortuneWheel* Shown()
    {
        ksPnlFortuneWheel* panel = ksWheelScreenBuilder::BuildFortuneWheel();
        panel->gameObject()->SetActive(true);
        return panel;
    }
    static std::shared_ptr<Texture> Icon(const std::string& i_Name) { return AssetPackManager::GetAssetMain<Texture>("icone", i_Name); }

    // Counts the calls of the callbacks it hands out.
    struct Calls
    {
        int count = 0;
        std::function<void()> Next()
        {
            // The lambda keeps a pointer to this object, so a Calls must stay alive and in place
            // for as long as a callback from it can still run.
            return [this] { ++count; };
        }
    };

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::optional<AssetPackDescriptor> m_Icons;
};
}

TEST_F(FortuneWheelPanel, SlicesShowTheDailyBonusInWheelOrder)
{
    // Ten entries are more than the wheel has slices, which is what lets the last check look for
    // DB9 in vain.
    SetDailyBonus(10);
    ksPnlFortuneWheel* panel = Shown();
    ksUIFortuneWheel* wheel = panel->m_Wheel.Get();
    ASSERT_EQ(wheel->entryCount(), ksWheelScreenBuilder::s_SliceCount);
    // Slices 0 and 1 should read 100 and 101, slice 2 is a crate and reads 1 although its quantity
    // is 102, and slice 5 reads 105.
    for (int i = 0; i < wheel->entryCount(); ++i)
    {
        ksUIFortuneWheelEntry* slice = wheel->GetWheelEntry(i);
        EXPECT_EQ(slice->bonusId(), "DB" + std::to_string(i));
        // Crates and respins count one.
        EXPECT_EQ(slice->m_Label->text(), i % 4 < 2 ? std::to_string(100 + i) : "1");
        EXPECT_FALSE(slice->m_Hole->activeSelf());
    }
    EXPECT_EQ(wheel->GetWheelEntry(2)->m_Icon->mainTexture, Icon("ic_crate01"));
    EXPECT_EQ(wheel->FindIndexOf("DB9"), -1) << "more entries than slices: the rest is not shown";
}

TEST_F(FortuneWheelPanel, SlicesBeyondTheDailyBonusKeepTheirSceneContent)
{
    SetDailyBonus(3);
    ksPnlFortuneWheel* panel = ksWheelScreenBuilder::BuildFortuneWheel();
    // Written before activation, so the text survives only if showing the panel leaves slices
    // without a bonus entry alone.
    panel->m_Wheel->GetWheelEntry(5)->SetLabel("scene");
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->m_Wheel->GetWheelEntry(2)->bonusId(), "DB2");
    EXPECT_EQ(panel->m_Wheel->GetWheelEntry(3)->bonusId(), "");
    EXPECT_EQ(panel->m_Wheel->GetWheelEntry(5)->m_Label->text(), "scene");
}

TEST_F(FortuneWheelPanel, HoleMarksOnlyTheFirstSliceOfTheBonus)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    ksUIFortuneWheel* wheel = panel->m_Wheel.Get();
    // With four entries slice 6 has no bonus of its own; giving it DB1 makes slices 1 and 6 share
    // an id.
    wheel->GetWheelEntry(6)->SetBonusId("DB1");
    panel->SetWheelHoleVisible("DB1", true);
    EXPECT_TRUE(wheel->GetWheelEntry(1)->m_Hole->activeSelf());
    EXPECT_FALSE(wheel->GetWheelEntry(6)->m_Hole->activeSelf());
    // An unknown id must change nothing, so the count below still finds just the hole on slice 1.
    panel->SetWheelHoleVisible("Nowhere", true);
    int holes = 0;
    for (int i = 0; i < wheel->entryCount(); ++i)
        holes += wheel->GetWheelEntry(i)->m_Hole->activeSelf() ? 1 : 0;
    EXPECT_EQ(holes, 1);
    panel->ClearWheelHoles();
    EXPECT_FALSE(wheel->GetWheelEntry(1)->m_Hole->activeSelf());
}

TEST_F(FortuneWheelPanel, ASecondStoppingTurnDropsTheFirstAndStartsOver)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    TweenRotation* final = panel->m_Wheel->m_FinalRotationTween.Get();
    panel->PlayWheelRotation();
    engine.RunFrames(10, kFrame);
    EXPECT_TRUE(panel->m_Wheel->m_LoopRotationTween->enabled());
    Calls first, second;
    panel->FinishWheelRotation(first.Next());
    EXPECT_FALSE(panel->m_Wheel->m_LoopRotationTween->enabled()) << "the endless spin stops";
    // The 0.75 s must carry the stopping turn past 0.4, so that the drop back to 0 is visible, yet
    // not to its end, where the first callback would be due.
    engine.RunFrames(45, kFrame);
    EXPECT_GT(final->tweenFactor(), 0.4f);
    panel->FinishWheelRotation(second.Next());
    EXPECT_EQ(final->tweenFactor(), 0.0f);
    // Long enough for a whole stopping turn from zero; by then the first callback must still not
    // have run.
    engine.RunFrames(100, kFrame);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(second.count, 1);
}

TEST_F(FortuneWheelPanel, SlideInDuringASlideOutDropsItsCallbackAndGoesOnFromThere)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    ksUIFortuneWheelWeapon* weapon = panel->m_Weapon.Get();
    TweenPosition* slide = weapon->m_WeaponEnterExitTween.Get();
    Calls in, out, back;
    panel->ShowWeapon(in.Next());
    EXPECT_FALSE(weapon->m_ShotButton->gameObject()->activeSelf());
    engine.RunFrames(40, kFrame);
    EXPECT_EQ(in.count, 1);
    EXPECT_TRUE(weapon->m_ShotButton->gameObject()->activeSelf()) << "offered once the rifle is in";

    panel->HideWeapon(out.Next());
    EXPECT_FALSE(weapon->m_ShotButton->gameObject()->activeSelf());
    // 0.2 s leaves the slide part of the way out. The factor runs from 0 (out) to 1 (in), so a
    // value below 1 shows that it has moved.
    engine.RunFrames(12, kFrame);
    const float reached = slide->tweenFactor();
    EXPECT_LT(reached, 1.0f);
    panel->ShowWeapon(back.Next());
    // Exact equality holds because no frame has run since the reading: turning round must not move
    // the rifle by itself.
    EXPECT_EQ(slide->tweenFactor(), reached);
    engine.RunFrames(40, kFrame);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(slide->tweenFactor(), 1.0f);

    panel->HideWeaponInstant();
    EXPECT_EQ(slide->tweenFactor(), 0.0f);
    EXPECT_FALSE(weapon->m_ShotButton->gameObject()->activeSelf());
}

TEST_F(FortuneWheelPanel, ShotPlaysTheRecoilThenCallsBack)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    Calls shot;
    panel->Shot(shot.Next());
    EXPECT_EQ(shot.count, 0);
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(shot.count, 1);
}

TEST_F(FortuneWheelPanel, OverlayLayoutFollowsTheIcon)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    ksUIFortuneWheelOverlay* overlay = panel->m_Overlay.Get();
    panel->OpenOverlay("+ 100", Icon("icon_coins"));
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(overlay->m_IconLayout->activeSelf());
    EXPECT_FALSE(overlay->m_NoIconLayout->activeSelf());
    for (const WeakRef<UILabel>& label : overlay->m_Labels)
        EXPECT_EQ(label->text(), "+ 100");
    // Opened again without closing in between, so the call has to hide the icon layout left from
    // before as well as show the other one.
    panel->OpenOverlay("tap", nullptr);
    EXPECT_FALSE(overlay->m_IconLayout->activeSelf());
    EXPECT_TRUE(overlay->m_NoIconLayout->activeSelf());
    panel->CloseOverlay();
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(FortuneWheelPanel, TapsClaimsAndShotsAreReportedWhileShown)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    int taps = 0, claims = 0, shots = 0;
    // The connections are declared after the counters their lambdas refer to, so they are released
    // first.
    ScopedConnection a = panel->onOverlayTapEvent().Connect([&] { ++taps; });
    ScopedConnection b = panel->onClaimRewardRequestedEvent().Connect([&] { ++claims; });
    ScopedConnection c = panel->onShotEvent().Connect([&] { ++shots; });
    panel->OpenOverlay();
    panel->SetClaimButtonActive(true);
    // Switched on by hand, because the weapon offers this button only after it has slid in.
    panel->m_Weapon->m_ShotButton->gameObject()->SetActive(true);
    panel->m_Overlay->m_TapButton->OnClick();
    panel->m_ClaimButton->OnClick();
    panel->m_Weapon->m_ShotButton->OnClick();
    EXPECT_EQ(taps + claims + shots, 3);
    // Ends hidden after an extra round of showing. If showing subscribed again without hiding
    // undoing it, a click below would still be counted.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(false);
    panel->m_Overlay->m_TapButton->OnClick();
    panel->m_ClaimButton->OnClick();
    EXPECT_EQ(taps + claims + shots, 3);
}

TEST_F(FortuneWheelPanel, MissingPiecesCallBackAtOnce)
{
    ksPnlFortuneWheel* panel = ksWheelScreenBuilder::BuildFortuneWheel();
    // The references are cleared before activation, so the panel has to cope with the gaps both
    // when it is shown and when it is called.
    panel->m_Wheel = nullptr;
    panel->m_Weapon = nullptr;
    panel->m_CoinsMovementEffect = nullptr;
    panel->m_BucksMovementEffect = nullptr;
    panel->gameObject()->SetActive(true);
    Calls calls;
    // No frame runs between these calls and the count, so all six callbacks must come from within
    // the calls themselves; a caller waiting for one would otherwise hang.
    panel->FinishWheelRotation(calls.Next());
    panel->ShowWeapon(calls.Next());
    panel->HideWeapon(calls.Next());
    panel->Shot(calls.Next());
    panel->PlayCoinEffect(nullptr, calls.Next());
    panel->PlayBuckEffect(nullptr, calls.Next());
    EXPECT_EQ(calls.count, 6);
}

TEST_F(FortuneWheelPanel, CoinFlightLandsThenCallsBack)
{
    SetDailyBonus(4);
    ksPnlFortuneWheel* panel = Shown();
    SceneObject* target = SceneObject::Create("coins_anchor");
    target->transform().localPosition = {100, 650, 0};
    Calls landed;
    panel->PlayCoinEffect(target, landed.Next());
    // The flight must take time: nothing is reported until frames have run, and one second has to
    // be enough to land.
    EXPECT_EQ(landed.count, 0);
    engine.RunFrames(60, kFrame);
    EXPECT_EQ(landed.count, 1);
}
