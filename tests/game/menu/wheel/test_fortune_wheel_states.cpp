/*
 * Plays the fortune wheel through the main menu, from a prepared list of spin results to the
 * return to the main menu. Each spin goes through the same steps: a tap on the overlay, a shot
 * once the rifle has slid in, then a claim that books the reward or opens a crate. The first group
 * of tests calls the buttons' handlers directly, while the second sends presses through the
 * engine's hit test, so that it also notices a widget lying over another. Start() has to run
 * first, because it hands over the results, opens the menu and sets the wheel pointer.
 */
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/menu/fixtures/MainMenuFixture.h"
#include "game/screens/ranges/ksUIScenery.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"

namespace
{
using State = ksMainMenuFSMState;
using Type = ksFortuneWheelSpinResult::SpinResultType;
using Kestrune::CrateResult;

// The amount matters for coins and bucks; respin and crate spins leave it at 0.
ksFortuneWheelSpinResult Spin(const std::string& i_BonusId, Type i_Type, int i_Amount = 0)
{
    ksFortuneWheelSpinResult spin;
    spin.SetBonusId(i_BonusId);
    spin.SetResultType(i_Type);
    spin.SetCurrency(i_Amount);
    return spin;
}

class FortuneWheelStates : public MainMenuFixture
{
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();
        // Starting balances for the tests to add to: coins are booked under "01" and bucks under
        // "02", so winning 250 coins makes 350 and winning 3 bucks makes 5.
        PlayFabEconomy::SetLocalCurrencyMain("01", 100);
        PlayFabEconomy::SetLocalCurrencyMain("02", 2);
    }

    // The result has to be with the wheel module before OpenMenu(), because the menu settles on
    // its first state while opening: the wheel when there are spins, the main menu when the list
    // is empty.
    void Start(std::vector<ksFortuneWheelSpinResult> i_Spins)
    {
        ksFortuneWheelResult result;
        for (ksFortuneWheelSpinResult& spin : i_Spins)
            result.AddSpinResult(std::move(spin));
        wheelModule->SetResult(std::move(result));
        OpenMenu();
        wheel = menu()->m_Pnl_FortuneWheel.Get();
        ASSERT_TRUE(wheel);
    }

    // Gives up after i_Frames frames and returns false, so a wheel that gets stuck fails the
    // caller's assertion instead of hanging the test.
    bool Until(const std::function<bool()>& i_Condition, int i_Frames = 600) { return engine.StepUntil(i_Condition, i_Frames, kFrame); }
    // activeInHierarchy takes the parents into account, so a button under a hidden parent does not
    // count as offered.
    bool OverlayOpen() const { return wheel->m_Overlay->gameObject()->activeInHierarchy(); }
    bool ShotOffered() const { return wheel->m_Weapon->m_ShotButton->gameObject()->activeInHierarchy(); }
    bool ClaimOffered() const { return wheel->m_ClaimButton->gameObject()->activeInHierarchy(); }
    std::string OverlayText() const { return wheel->m_Overlay->m_Labels[0]->text(); }

    // One spin up to its claim: tap, fire, wait for the reward.
    void PlayToClaim()
    {
        const std::string tapToStart = TextManager::GetLocalizedTextMain("lbl_tap_start");
        // An open overlay is not enough, since it also shows the reward of the spin before. The
        // start text and the absent claim button tell the next spin apart from that.
        ASSERT_TRUE(Until([&] { return OverlayOpen() && !ClaimOffered() && OverlayText() == tapToStart; }));
        wheel->m_Overlay->m_TapButton->OnClick();
        ASSERT_TRUE(Until([&] { return ShotOffered(); }));
        wheel->m_Weapon->m_ShotButton->OnClick();
        ASSERT_TRUE(Until([&] { return ClaimOffered(); }));
    }

    ksPnlFortuneWheel* wheel = nullptr;
};
}

// With nothing to play, the menu never stops at the wheel, and no state is left on the stack to go
// back to.
TEST_F(FortuneWheelStates, AnEmptySpinListGoesStraightToTheFirstState)
{
    Start({});
    EXPECT_EQ(state(), State::MainMenu);
    EXPECT_TRUE(wheel->m_Weapon->gameObject()->activeSelf());
    EXPECT_EQ(menu()->m_StateStack.count(), 0);
}

// Four spins in a row, checked against the balances on the way: the respin and the 0 coins leave
// 100 and 2 as they were, then 3 bucks and 250 coins bring them to 5 and 350.
TEST_F(FortuneWheelStates, CurrencySpinsAndRespinsBookOnlyTheirCurrency)
{
    Start({Spin("DB04", Type::Respin), Spin("DB01", Type::Coins, 0), Spin("DB02", Type::Bucks, 3), Spin("DB03", Type::Coins, 250)});
    EXPECT_EQ(state(), State::FortuneWheel);
    ASSERT_TRUE(menu()->m_Pnl_Currency);

    PlayToClaim();
    // A respin carries no amount, yet its overlay reads "+ 1".
    EXPECT_EQ(OverlayText(), "+ 1");
    EXPECT_TRUE(wheel->m_Wheel->GetWheelEntry(std::string_view("DB04"))->m_Hole->activeSelf());
    wheel->m_ClaimButton->OnClick();

    PlayToClaim();
    EXPECT_EQ(OverlayText(), "+ 0");
    wheel->m_ClaimButton->OnClick();
    ASSERT_TRUE(Until([&] { return OverlayOpen(); }));
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 100) << "nothing to book for 0 coins";
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("02"), 2) << "a respin books nothing";

    PlayToClaim();
    EXPECT_EQ(OverlayText(), "+ 3");
    wheel->m_ClaimButton->OnClick();
    PlayToClaim();
    wheel->m_ClaimButton->OnClick();
    ASSERT_TRUE(Until([&] { return state() == State::MainMenu; }));
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 350);
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("02"), 5);
    EXPECT_EQ(menu()->m_StateStack.count(), 0);
    // The played result is let go once the list is finished.
    EXPECT_FALSE(menu()->m_FortuneWheelResult);
}

// Shots raised too early must be dropped, not kept for later: if one were stored, the hole would
// appear during the 60 idle frames below.
TEST_F(FortuneWheelStates, OnlyAShotAfterTheSlideInCounts)
{
    Start({Spin("DB01", Type::Coins, 100)});
    ASSERT_TRUE(Until([&] { return OverlayOpen(); }));
    wheel->onShotEvent().Raise(); // before the tap: ignored
    wheel->m_Overlay->m_TapButton->OnClick();
    Frames(2);
    wheel->onShotEvent().Raise(); // while the rifle slides in: ignored
    wheel->onOverlayTapEvent().Raise();
    ASSERT_TRUE(Until([&] { return ShotOffered(); }));
    Frames(60);
    EXPECT_FALSE(wheel->m_Wheel->GetWheelEntry(std::string_view("DB01"))->m_Hole->activeSelf()) << "still waiting for the shot";
    EXPECT_FALSE(ClaimOffered());
    wheel->m_Weapon->m_ShotButton->OnClick();
    Frames(1);
    EXPECT_TRUE(wheel->m_Wheel->GetWheelEntry(std::string_view("DB01"))->m_Hole->activeSelf());
    ASSERT_TRUE(Until([&] { return ClaimOffered(); }));
}

TEST_F(FortuneWheelStates, ACrateSpinOpensTheCrateAndAnnouncesTheRangesOfAFirstWeapon)
{
    // The level decides which ranges get announced at the end, so it is set before the menu opens.
    ksPlayFabManager::statisticsMain()->SetLevel(8);
    ksFortuneWheelSpinResult crate = Spin("DB04", Type::Crate);
    crate.SetCrateId("CrateWheel");
    crate.SetCrateResult(CrateResult::NewWeapon);
    crate.SetWeaponId("Weap04_Acog");
    Start({crate});
    PlayToClaim();
    wheel->m_ClaimButton->OnClick();
    ksPnlCrateResult* result = menu()->m_Pnl_CrateResult.Get();
    ASSERT_TRUE(Until([&] { return result->gameObject()->activeInHierarchy(); }));
    EXPECT_FALSE(wheel->m_Root->activeSelf()) << "the wheel steps aside for the crate";
    // The weapon is already owned while the crate result is showing, before the equip button is
    // pressed.
    EXPECT_TRUE(Kestrune::WeaponUtils::GetPDPlayerWeapon("Weap04_Acog"));
    result->m_EquipButton->OnClick();
    EXPECT_EQ(Kestrune::WeaponUtils::equippedWeaponId(), "Weap04_Acog");

    // Scenario04 and Scenario05 are acog ranges up to level 8, never played.
    ksPnlSceneryUnlocked* ranges = menu()->m_Pnl_SceneryUnlocked.Get();
    ASSERT_TRUE(ranges);
    std::vector<std::string> announced;
    // The condition does work as well as test: on each frame it notes the range on show and
    // presses Proceed, until the menu is back at its main state.
    const bool left = Until(
        [&] {
            if (ranges->gameObject()->activeInHierarchy())
            {
                const std::string id = ranges->m_UIScenery->sceneryId();
                // The panel may still show the same range on the frame after Proceed, so an id is
                // noted only when it differs from the last one.
                if (announced.empty() || announced.back() != id)
                    announced.push_back(id);
                ranges->m_ProceedButton->OnClick();
            }
            return state() == State::MainMenu;
        },
        1200);
    EXPECT_TRUE(left);
    EXPECT_EQ(announced, (std::vector<std::string>{"Scenario04", "Scenario05"}));
    EXPECT_FALSE(ranges->gameObject()->activeInHierarchy());
}

namespace
{
// A widget at (100, 50) sized 40 by 20 gives (120, 60).
Vector2 CentreOf(const UIWidget& i_Widget)
{
    const Rect r = i_Widget.screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Presses as a finger does: the press goes through the engine's hit test at that point.
class FortuneWheelPresses : public FortuneWheelStates
{
protected:
    void SetUp() override
    {
        // Set before the menu is built, so that the layout and the press positions use the same
        // screen size.
        Screen::SetSize(1280, 720);
        FortuneWheelStates::SetUp();
    }
    void TearDown() override
    {
        FortuneWheelStates::TearDown();
        Screen::SetSize(m_Width, m_Height);
    }
    // Initialised when the fixture is constructed, before SetUp changes the size, so TearDown can
    // put the earlier one back.
    const int m_Width = Screen::width();
    const int m_Height = Screen::height();

    void PressAt(Vector2 i_Point)
    {
        Input::InjectClick(i_Point);
        Frames(2);
    }
    void Press(const UIButton& i_Button) { PressAt(CentreOf(*i_Button.GetComponent<UIWidget>())); }

    // Nothing drawn over the label where it is read.
    static void ExpectUncovered(const UILabel& i_Label)
    {
        const Vector2 at = CentreOf(i_Label);
        for (const UISprite* sprite : Engine::Get().FindObjectsOfType<UISprite>())
        {
            // Disabled or fully transparent sprites hide nothing, and a sprite elsewhere on the
            // screen does not matter.
            if (sprite->isActiveAndEnabled() && sprite->finalAlpha() > 0.0f && sprite->screenRect().Contains(at))
            {
                // The comparison is strict: a sprite with the same draw order as the label also
                // counts as covering it.
                EXPECT_LT(sprite->drawOrder(), i_Label.drawOrder()) << sprite->gameObject()->name() << " covers \"" << i_Label.text() << "\"";
            }
        }
    }
};
}

TEST_F(FortuneWheelPresses, ASpinIsPlayedByPressingTheScreenTheFireButtonAndClaim)
{
    Start({Spin("DB03", Type::Coins, 250)});
    ASSERT_TRUE(Until([&] { return OverlayOpen(); }));
    Frames(1);
    ExpectUncovered(*wheel->m_Overlay->m_Labels[0]);
    // Anywhere on the screen starts the spin, the title's corner as well as the wheel.
    PressAt({40, 40});
    ASSERT_TRUE(Until([&] { return ShotOffered(); }));
    Press(*wheel->m_Weapon->m_ShotButton);
    ASSERT_TRUE(Until([&] { return ClaimOffered(); }));
    Frames(1);
    for (const WeakRef<UILabel>& label : wheel->m_Overlay->m_Labels)
    {
        // Labels not in use for this reward are skipped, as they are not drawn.
        if (label->isActiveAndEnabled())
        {
            ExpectUncovered(*label);
        }
    }
    // The claim button is what a press at its middle reaches, over the tap layer.
    const UIWidget* claim = wheel->m_ClaimButton->GetComponent<UIWidget>();
    EXPECT_EQ(UIEventSystem::Raycast(CentreOf(*claim)), claim);
    Press(*wheel->m_ClaimButton);
    ASSERT_TRUE(Until([&] { return state() == State::MainMenu; }));
    EXPECT_EQ(PlayFabEconomy::GetCurrencyMain("01"), 350);
}
