/*
 * Plays the game through in one long test: guest login, tutorial match, account, daily wheel,
 * ranked match and the way back to the menu. Each stage starts from the state the one before it
 * left, so the order of the steps is fixed. The waits run on StepUntil, whose conditions do more
 * than look: they also aim, shoot and press buttons while the game is stepped. Where a later step
 * needs a result, the test asserts and stops; the other checks let it go on. Coins, bucks and the
 * match count are compared between the game's own copy and the service's answers.
 */
#include "game/session/login/LoginFixture.h"

#include "engine/core/EnumName.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIWidget.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/scene/ksEndMatchScene.h"
#include "game/match/scene/ksGameScene.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/match/ksMenuMatchStates.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "game/screens/wheel/ksUIFortuneWheelOverlay.h"
#include "game/screens/wheel/ksUIFortuneWheelWeapon.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/scene/ksAssetDownloadScene.h"

using MenuStates = ksMainMenuFSMState;
using Kestrune::GameCategory;

namespace
{
// The game as the application wires it, from its first launch against the local service with
// its seed replays, driven by scripted presses and shots.
class WholeRoad : public LoginFixture
{
protected:
    // The base comes first, and the scenes are registered before any login starts, because the
    // road loads them one after another. The subscription then sees every load that follows.
    void SetUp() override
    {
        LoginFixture::SetUp();
        ksAssetDownloadScene::Register(engine);
        ksGameScene::Register(engine);
        ksMainMenuScene::Register(engine);
        ksEndMatchScene::Register(engine);
        m_Loads = engine.onSceneLoaded.Subscribe([this](Scene* i_Scene, LoadSceneMode) { m_Scenes.push_back(i_Scene->name()); });
    }

    // Finds the object of that type in the active scene, or null. Around a scene change, objects
    // about to be destroyed or belonging to another scene can still be found by type, and both
    // checks keep those out.
    template <typename T>
    T* Live() const
    {
        for (T* candidate : engine.FindObjectsOfType<T>())
            if (!candidate->IsPendingDestroy() && candidate->gameObject()->scene() == engine.activeScene())
                return candidate;
        return nullptr;
    }
    // Looked up anew on each call, and null outside a scene with a live menu. A pointer kept from
    // it is good only until that menu's scene is left.
    ksMainMenuFSM* Menu() const { return Live<ksMainMenuFSM>(); }
    // The centre on screen of the widget of that name under the object.
    static Vector2 CentreOf(const SceneObject* i_Under, const std::string& i_Name)
    {
        // A null object or an unknown name gives a default point instead of a failure, so callers
        // can pass the result of Find straight in. The first child of that name wins. A rectangle
        // at x 100 with width 80 gives x 140.
        if (i_Under)
            for (UIWidget* widget : i_Under->GetComponentsInChildren<UIWidget>())
                if (widget->gameObject()->name() == i_Name)
                {
                    const Rect r = widget->screenRect();
                    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
                }
        return {};
    }
    // None has two meanings here: there is no live menu, or its state machine has not entered a
    // state yet.
    MenuStates MenuState() const { return Menu() ? Menu()->currentState() : MenuStates::None; }

    // Plays the match of the game scene: each time the player's turn is on, the aim goes to the
    // active target and the trigger is pressed; the tutorial's cards are pressed away.
    bool PlayMatchUntil(const std::string& i_NextScene)
    {
        // The condition plays the match as a side effect and does at most one thing per check. It
        // returns true once the next scene is active, and StepUntil gives up at the limit if that
        // never comes.
        return StepUntil(
            [&] {
                if (ActiveIs(i_NextScene))
                    return true;
                ksMatchFSM* flow = Live<ksMatchFSM>();
                // No live match yet, as while the scene is still being set up: keep stepping.
                if (!flow)
                    return false;
                // The tutorial's cards go before any shot. The first takes a click in the middle
                // of the screen, the closing one only on its own button.
                if (SceneObject::Find("pnl_tutorial"))
                    Input::InjectClick({Screen::width() * 0.5f, Screen::height() * 0.5f});
                else if (SceneObject* card = SceneObject::Find("pnl_tutorial_end"))
                    Input::InjectClick(CentreOf(card, "btn_proceed"));
                else if (flow->playing() && flow->fsm().currentState() == ksMatchFSMState::PlayerTurn && flow->activeTarget())
                {
                    // The aim is set before the click goes in, so that the press finds it on the
                    // target. The point lies 0.25 above the target's origin: a target at height 1
                    // is aimed at 1.25.
                    if (ksPlayer* player = engine.FindObjectOfType<ksPlayer>())
                        player->LookAt(flow->activeTarget()->transform().position() + Vector3{0, 0.25f, 0});
                    // Counts presses of the trigger, not hits or shots booked by the match, and is
                    // not reset between the tutorial and the ranked match.
                    ++m_Shots;
                    Input::InjectClick(CentreOf(SceneObject::Find("pnl_input"), "btn_fire"));
                }
                return false;
            },
            20000);
    }

    // Text for failure messages, such as: scene Game, match state PlayerTurn, playing, round 2,
    // error "", shots 7. Without a live match the middle part is left out.
    std::string MatchState() const
    {
        const ksMatchFSM* flow = Live<ksMatchFSM>();
        std::string text = "scene " + (engine.activeScene() ? engine.activeScene()->name() : std::string("none"));
        if (flow)
            text += ", match state " + std::string(EnumName(flow->fsm().currentState())) + (flow->playing() ? ", playing" : "") +
                    ", round " + std::to_string(flow->currentRound()) + ", error \"" + flow->setupError() + "\"";
        return text + ", shots " + std::to_string(m_Shots);
    }

    // The end of match: its proceed button, the level-up and new-range cards, until the menu.
    bool FinishEndMatch()
    {
        return StepUntil(
            [&] {
                // Both are needed: the scene can be active before its menu is found.
                if (ActiveIs("MainMenu") && Menu())
                    return true;
                ksEndMatchFSM* flow = Live<ksEndMatchFSM>();
                if (!flow)
                    return false;
                // The navbar's button is pressed only while the flow is idle, whereas the two
                // cards below are dismissed in any state. The events are raised directly, without
                // a hit test, so each button must first be active in the hierarchy.
                if (flow->fsm().currentState() == ksEndMatchFSMState::Idle && flow->m_Pnl_MatchResultNavbar)
                    for (const WeakRef<UIButton>& button : flow->m_Pnl_MatchResultNavbar->m_ProceedButtons)
                        if (button && button->gameObject()->activeInHierarchy())
                        {
                            button->onClick.Raise();
                            // One proceed button per check is enough; the others in the list are
                            // left alone.
                            break;
                        }
                if (flow->m_Pnl_LevelUp && flow->m_Pnl_LevelUp->m_ProceedButton && flow->m_Pnl_LevelUp->m_ProceedButton->gameObject()->activeInHierarchy())
                    flow->m_Pnl_LevelUp->m_ProceedButton->onClick.Raise();
                if (flow->m_Pnl_SceneryUnlocked && flow->m_Pnl_SceneryUnlocked->m_ProceedButton &&
                    flow->m_Pnl_SceneryUnlocked->m_ProceedButton->gameObject()->activeInHierarchy())
                    flow->m_Pnl_SceneryUnlocked->m_ProceedButton->onClick.Raise();
                return false;
            },
            20000);
    }

    // One client call's answer, as the service gives it to the signed-in player.
    nlohmann::json Ask(const std::string& i_Operation)
    {
        // Turns a call with callbacks into a plain return value by stepping the game until one of
        // them has run. An error also sets done, so the wait ends at once with the failure already
        // recorded.
        nlohmann::json answer;
        bool done = false;
        BackendClient::Call(
            i_Operation, nlohmann::json::object(),
            [&](const nlohmann::json& i_Result) {
                answer = i_Result;
                done = true;
            },
            [&](const BackendError& i_Error) {
                ADD_FAILURE() << i_Operation << ": " << i_Error.errorName;
                done = true;
            });
        // An EXPECT, because gtest's fatal assertions cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(StepUntil([&] { return done; }, 2000));
        return answer;
    }
    // Asks the service anew on each call, so several balances that should belong together are best
    // read from one result. An answer without currencies gives an empty map.
    std::map<std::string, int32_t> ServiceBalances()
    {
        std::map<std::string, int32_t> balances;
        const nlohmann::json currencies = Ask("GetUserInventory").value("VirtualCurrency", nlohmann::json::object());
        for (const auto& [code, amount] : currencies.items())
            balances[code] = amount.get<int32_t>();
        return balances;
    }
    // Returns -1 for a statistic the service does not list, to tell it from one that stands at 0.
    int64_t ServiceStatistic(const std::string& i_Name)
    {
        const nlohmann::json statistics = Ask("GetPlayerStatistics").value("Statistics", nlohmann::json::array());
        for (const nlohmann::json& entry : statistics)
            if (entry.value("StatisticName", "") == i_Name)
                return entry.value("Value", int64_t{0});
        return -1;
    }
    // The game's own copy, read at once and without a call. It starts from -1, so that a balance
    // never filled in differs from an empty purse.
    static int32_t MirrorBalance(const std::string& i_Code)
    {
        int32_t balance = -1;
        PlayFabEconomy::TryGetCurrencyMain(i_Code, balance);
        return balance;
    }

    EventToken m_Loads;
    // Names in the order of loading, repeats included; the last checks count them.
    std::vector<std::string> m_Scenes;
    int m_Shots = 0;
};
}

TEST_F(WholeRoad, FirstLaunchTutorialAccountRankedMatchAndBackToTheMenuWithEqualBalances)
{
    // First launch: the login buttons; a guest without an account starts on the new player's
    // data and the tutorial.
    ksNewLoginFSM* login = StartLogin("guest-whole-road");
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(State(), ksNewLoginFSMState::Idle);
    login->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    // A dialog ends the wait too, so a refused login shows up in the next assertion instead of
    // using up the whole limit.
    ASSERT_TRUE(StepUntil([&] { return (ActiveIs("MainMenu") && Menu() && MenuState() != MenuStates::None) || DialogOpen(); }, 6000));
    ASSERT_EQ(MenuState(), MenuStates::Tutorial);

    // The tutorial match on the Iron range, then the account is made after it.
    ksMainMenuFSM* menu = Menu();
    menu->m_Pnl_CategorySelectionTutorial->m_IronButton->m_Button->onClick.Raise();
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("Game"); }, 600));
    ASSERT_TRUE(PlayMatchUntil("EndMatch")) << MatchState();
    // Nothing is pressed on this end of match: after the tutorial it moves on by itself. The
    // ranked one needs FinishEndMatch.
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("AssetDownload"); }, 6000));
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("MainMenu") && Menu() && MenuState() != MenuStates::None; }, 20000));
    EXPECT_TRUE(PlayFabManager::isClientLoggedInMain()) << "the account exists now";

    // The main menu, after the daily wheel the new player's load hands it: each spin is started,
    // shot and claimed through the wheel's own buttons (a crate or an unlocked range on the way
    // is dismissed), and the wheel leaves through the menu's first state.
    menu = Menu();
    // The menu was fetched again because the earlier pointer belonged to the scene left for the
    // tutorial. Without a wheel the block is skipped, and the main menu is asserted below either
    // way.
    if (MenuState() == MenuStates::FortuneWheel)
    {
        ksPnlFortuneWheel* wheel = menu->m_Pnl_FortuneWheel.Get();
        ASSERT_NE(wheel, nullptr);
        ASSERT_TRUE(menu->m_FortuneWheelResult);
        EXPECT_GT(menu->m_FortuneWheelResult->spinResultCount(), 0);
        const auto shown = [](UIButton* i_Button) { return i_Button && i_Button->gameObject()->activeInHierarchy(); };
        // Tells whether the button was there to press, which lets the chain below fall through to
        // the next candidate.
        const auto press = [&](UIButton* i_Button) {
            if (!shown(i_Button))
                return false;
            i_Button->OnClick();
            return true;
        };
        // One press per check, the topmost thing first: a crate, then an unlocked range, then
        // claim, shot and tap. The && chain stops at the first press that succeeds, so a claim
        // keeps the shot and the tap from being pressed in the same check.
        ASSERT_TRUE(StepUntil([&] {
            ksPnlCrateResult* crate = menu->m_Pnl_CrateResult.Get();
            ksPnlSceneryUnlocked* ranges = menu->m_Pnl_SceneryUnlocked.Get();
            if (crate && crate->gameObject()->activeInHierarchy())
            {
                // A weapon from a crate is left unequipped: the ranked match below is on an Iron range.
                for (const WeakRef<UIButton>& proceed : crate->m_ProceedButtons)
                    if (press(proceed.Get()))
                        break;
            }
            else if (ranges && ranges->gameObject()->activeInHierarchy())
                press(ranges->m_ProceedButton.Get());
            else if (!press(wheel->m_ClaimButton.Get()) && !press(wheel->m_Weapon->m_ShotButton.Get()) &&
                     wheel->m_Overlay->gameObject()->activeInHierarchy())
                press(wheel->m_Overlay->m_TapButton.Get());
            return MenuState() != MenuStates::FortuneWheel;
        }, 20000)) << "overlay " << wheel->m_Overlay->gameObject()->activeInHierarchy() << " tap " << shown(wheel->m_Overlay->m_TapButton.Get())
                   << " shot " << shown(wheel->m_Weapon->m_ShotButton.Get()) << " claim " << shown(wheel->m_ClaimButton.Get()) << " wheel " << wheel->gameObject()->activeInHierarchy()
                   << " text " << wheel->m_Overlay->m_Labels[0]->text() << " dialog " << (menu->m_Pnl_Dialog.Get() && menu->m_Pnl_Dialog->gameObject()->activeInHierarchy())
                   << " crate " << (menu->m_Pnl_CrateResult.Get() && menu->m_Pnl_CrateResult->gameObject()->activeInHierarchy())
                   << " ranges " << (menu->m_Pnl_SceneryUnlocked.Get() && menu->m_Pnl_SceneryUnlocked->gameObject()->activeInHierarchy());
        // A code missing from the service's map reads as 0 here.
        EXPECT_EQ(MirrorBalance("01"), ServiceBalances()["01"]) << "the wheel's coins booked on both sides";
        EXPECT_EQ(MirrorBalance("02"), ServiceBalances()["02"]) << "the wheel's bucks booked on both sides";
    }
    ASSERT_EQ(MenuState(), MenuStates::MainMenu);
    // The instructions card may appear during the transition, so it is looked for on every check.
    // The range is chosen only once the transition is over.
    ASSERT_TRUE(StepUntil([&] {
        if (ksPnlInstructions* card = menu->m_Pnl_InstructionsMainMenu.Get(); card && card->gameObject()->activeInHierarchy())
            card->m_MainButton->onClick.Raise();
        return !menu->fsm().isInTransition();
    }, 600));
    // Taken after the wheel's coins are booked and before the fee, so the difference checked later
    // is the fee alone.
    const int32_t coinsBefore = MirrorBalance("01");
    menu->m_Pnl_CategorySelection->m_IronButton->m_Button->onClick.Raise();
    ASSERT_TRUE(StepUntil([&] { return MenuState() == MenuStates::ScenerySelection; }, 60));

    // A ranked range, an opponent from the seed replays, the fee paid on the versus screen.
    ksUIScenery* card = menu->m_Pnl_ScenerySelection->GetScenery(GameCategory::Iron, "Scenario01");
    ASSERT_NE(card, nullptr);
    engine.Step(kFrame);
    card->m_SelectionButton->onClick.Raise();
    ASSERT_TRUE(StepUntil([&] { return MenuState() == MenuStates::Versus || DialogOpen(); }, 3000));
    ASSERT_EQ(MenuState(), MenuStates::Versus) << (DialogOpen() ? Dialog()->m_Message->text() : "");
    const ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>();
    ASSERT_NE(opponent, nullptr);
    // rfind from position 0 tests the start of the name only: a replay in the Scenario01 folder
    // gives 0, one in another folder gives npos.
    EXPECT_EQ(opponent->replayFileName().rfind("Scenario01/", 0), 0u) << opponent->replayFileName();
    ASSERT_TRUE(opponent->replay());
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("Game"); }, 20000))
        << "menu state " << static_cast<int>(MenuState()) << ", dialog "
        << (menu->m_Pnl_Dialog.Get() && menu->m_Pnl_Dialog->gameObject()->activeInHierarchy() ? menu->m_Pnl_Dialog->m_Message->text() : "none")
        << ", equipped " << Kestrune::WeaponUtils::equippedWeaponId();
    // Checked before the match is played, while its rewards cannot yet hide the fee: 200 coins
    // before must be 150 now.
    EXPECT_EQ(MirrorBalance("01"), coinsBefore - 50) << "the fee of Scenario01";

    // The match against the replay, the end of match with "MatchPlayed", and back to the menu.
    ASSERT_TRUE(PlayMatchUntil("EndMatch")) << MatchState();
    EXPECT_GT(m_Shots, 0);
    ASSERT_TRUE(FinishEndMatch());
    // The menu scene may be active while its state machine is still on the way to the main menu.
    ASSERT_TRUE(StepUntil([&] { return MenuState() == MenuStates::MainMenu; }, 600));

    // One answer serves all the comparisons below, so both currencies come from the same moment.
    const std::map<std::string, int32_t> service = ServiceBalances();
    // Asserted first because at() throws on a missing code.
    ASSERT_TRUE(service.contains("01") && service.contains("02"));
    EXPECT_EQ(MirrorBalance("01"), service.at("01"));
    EXPECT_EQ(MirrorBalance("02"), service.at("02"));
    // One and not two: the tutorial match was played as well but is not counted.
    EXPECT_EQ(ServiceStatistic("matchPlayed"), 1) << "the ranked match was counted by MatchPlayed";
    EXPECT_EQ(ksPlayFabManager::statisticsMain()->matchPlayed(), 1);
    // Exactly two, the tutorial and the ranked match; a scene loaded once too often would fail
    // here.
    EXPECT_EQ(std::count(m_Scenes.begin(), m_Scenes.end(), "Game"), 2);
    EXPECT_EQ(std::count(m_Scenes.begin(), m_Scenes.end(), "EndMatch"), 2);
}
