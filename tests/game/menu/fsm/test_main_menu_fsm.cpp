/*
 * Drives the main menu's state machine through a fixture and checks which panels are shown, which
 * states wait on the stack and which button handlers are bound. TestStates supplies small handlers
 * that count their runs, switch the four panel groups and subscribe buttons, so the effects of
 * Push, ChangeTo and Back can be seen from outside. MainMenuFSMTest::Open registers those states
 * and their panels, and Panels builds the text that Dump should give. Later tests look at the
 * starting state, notifications, restarts, dialogs and currency effects.
 */
#include "game/menu/fixtures/MainMenuFixture.h"

#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "engine/time/Clock.h"
#include "engine/ui/TweenAlpha.h"
#include "game/presentation/effects/TweenEffect.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/backend/BackendError.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace Kestrune;
using State = ksMainMenuFSMState;

// A screen of the test: a panel with one button whose clicks the state counts.
struct MenuScreen
{
    ksUIPanel* panel = nullptr;
    UIButton* button = nullptr;
};

// The name must begin with a four-character prefix, which is cut off for the button: "pnl_shop"
// gets "btn_shop". Panels relies on the same rule when it writes the expected dump.
MenuScreen MakeScreen(SceneObject* i_Root, const std::string& i_Name)
{
    MenuScreen screen;
    screen.panel = ksMenuSceneKit::Panel<ksUIPanel>(i_Root, i_Name, 10);
    screen.button = ksMenuSceneKit::Button("btn_" + i_Name.substr(4), screen.panel->gameObject(), {}, "btn", 100, 40);
    return screen;
}

// Stand-in states that follow the group convention with panels of their own: the home screen
// shows the player card, the currency bar and the weapon navbar; the shop only the currency
// bar; the coin store none of them.
class TestStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(TestStates, MainMenu_Enter, MainMenu_Exit, Shop_Enter, Shop_Exit, StoreCoins_Enter, StoreCoins_Exit,
                           Options_Enter, Tutorial_Enter, FortuneWheel_Enter, Training_Enter)

public:
    using ksMainMenuStates::ksMainMenuStates;

    MenuScreen home, shop, store, options, card, currency, navbar;
    std::map<std::string, int> enters;
    // An entry appears at the first click, so comparing the whole map also proves that no other
    // button was counted.
    std::map<std::string, int> clicks;

private:
    // Sets all four groups on every call, clearing those the screen does not use. Leaving one
    // untouched would let the player card or navbar of the previous screen stay visible.
    void Show(std::initializer_list<ksUIPanel*> i_Own, bool i_Card, bool i_Currency, bool i_Navbar)
    {
        menu().SwitchPanels(UIGroup::Group_1, i_Own);
        auto group = [this](UIGroup i_Group, bool i_Used, ksUIPanel* i_Panel) {
            if (i_Used)
                menu().SwitchPanels(i_Group, i_Panel);
            else
                menu().ClearGroup(i_Group);
        };
        group(UIGroup::Group_2, i_Card, card.panel);
        group(UIGroup::Group_3, i_Currency, currency.panel);
        group(UIGroup::Group_4, i_Navbar, navbar.panel);
    }
    // The name is captured by value because the handler runs after this call has returned. The
    // token must be kept for Unbind; binding twice without it would overwrite the first token and
    // leave that handler subscribed.
    void Bind(MenuScreen& i_Screen, const std::string& i_Name, EventToken& o_Token)
    {
        o_Token = i_Screen.button->onClick.Subscribe([this, i_Name] { ++clicks[i_Name]; });
    }
    void Unbind(MenuScreen& i_Screen, EventToken& io_Token)
    {
        i_Screen.button->onClick.Unsubscribe(io_Token);
        io_Token = {};
    }

    void MainMenu_Enter()
    {
        ++enters["MainMenu"];
        Show({home.panel}, true, true, true);
        Bind(home, "home", m_HomeToken);
    }
    void MainMenu_Exit() { Unbind(home, m_HomeToken); }
    void Shop_Enter()
    {
        ++enters["Shop"];
        Show({shop.panel}, false, true, false);
        Bind(shop, "shop", m_ShopToken);
    }
    void Shop_Exit() { Unbind(shop, m_ShopToken); }
    void StoreCoins_Enter()
    {
        ++enters["StoreCoins"];
        Show({store.panel}, false, false, false);
        Bind(store, "store", m_StoreToken);
    }
    void StoreCoins_Exit() { Unbind(store, m_StoreToken); }
    void Options_Enter()
    {
        ++enters["Options"];
        Show({options.panel}, true, false, false);
    }
    void Tutorial_Enter() { ++enters["Tutorial"]; }
    void FortuneWheel_Enter() { ++enters["FortuneWheel"]; }
    // A state entered by a routine: the change asked meanwhile waits for it.
    Coroutine Training_Enter()
    {
        ++enters["Training"];
        co_await WaitForSeconds(0.5f);
        ++enters["TrainingDone"];
    }

    EventToken m_HomeToken, m_ShopToken, m_StoreToken;
};

class MainMenuFSMTest : public MainMenuFixture
{
protected:
    TestStates* states = nullptr;

    void Open(std::optional<State> i_Start = {})
    {
        // The callback fills in the states and panels while the menu is being set up. The starting
        // state's Enter already shows them, so they have to exist by then.
        OpenMenu(i_Start, [this](ksMainMenuSceneContext& io_Context) {
            states = io_Context.menu->AddStates<TestStates>();
            SceneObject* ui = io_Context.uiRoot;
            states->home = MakeScreen(ui, "pnl_home");
            states->shop = MakeScreen(ui, "pnl_shop");
            states->store = MakeScreen(ui, "pnl_store");
            states->options = MakeScreen(ui, "pnl_options");
            states->card = MakeScreen(ui, "pnl_card");
            states->currency = MakeScreen(ui, "pnl_currency");
            states->navbar = MakeScreen(ui, "pnl_navbar");
            // A scene panel left open by the scene is hidden when the menu is created.
            auto* instructions = ksMenuSceneKit::Panel<ksPnlInstructions>(ui, "pnl_instructions", 30);
            instructions->gameObject()->SetActive(true);
            io_Context.menu->m_Pnl_InstructionsMainMenu = instructions;
        });
    }

    // Adding 4 to the name skips "pnl_", so "pnl_shop" gives a panel line followed by the sprite
    // and button lines of btn_shop. Names must therefore have at least four characters.
    static std::string Panels(std::initializer_list<const char*> i_Names)
    {
        // The menu's backdrop stands behind every screen.
        std::string dump = "Panel 'UI Root'\n  Panel 'pnl_menu_backdrop'\n    Sprite 'spr_backdrop' sprite=\"bg_menu\"\n";
        for (const char* name : i_Names)
            dump += std::string("  Panel '") + name + "'\n    Sprite 'btn_" + (name + 4) + "' sprite=\"btn\"\n    Button 'btn_" +
                    (name + 4) + "'\n";
        return dump;
    }
};

TEST_F(MainMenuFSMTest, StartsOnTheFirstStateWithTheGroupsOfTheHomeScreen)
{
    Open();
    EXPECT_TRUE(menu()->started());
    EXPECT_EQ(state(), State::MainMenu);
    EXPECT_EQ(states->enters["MainMenu"], 1);
    EXPECT_EQ(Dump(), Panels({"pnl_home", "pnl_card", "pnl_currency", "pnl_navbar"}));
    EXPECT_EQ(matchModule->weaponId(), "");
}

// Push, change and back, with the groups each screen's convention gives and the panels'
// events bound only while their screen is shown.
TEST_F(MainMenuFSMTest, PushChangeAndBackSwitchTheGroupsAndTheSubscriptions)
{
    Open();
    menu()->Push(State::Shop);
    EXPECT_EQ(state(), State::Shop);
    EXPECT_EQ(Dump(), Panels({"pnl_shop", "pnl_currency"}));
    // The stack holds the states to return to, not the current one, which is why Shop is absent.
    EXPECT_EQ(menu()->m_StateStack.states(), std::vector<State>{State::MainMenu});
    EXPECT_EQ(states->home.button->onClick.count(), 0);
    states->shop.button->onClick.Raise();

    menu()->ChangeTo(State::StoreCoins);
    EXPECT_EQ(Dump(), Panels({"pnl_store"}));
    EXPECT_EQ(menu()->m_StateStack.states(), std::vector<State>{State::MainMenu});
    EXPECT_EQ(states->shop.button->onClick.count(), 0);

    // Back passes the shop, which was left by a change.
    menu()->Back();
    EXPECT_EQ(state(), State::MainMenu);
    // Going back runs Enter again, which is what restores the groups and the home button's
    // handler.
    EXPECT_EQ(states->enters["MainMenu"], 2);
    EXPECT_EQ(Dump(), Panels({"pnl_home", "pnl_card", "pnl_currency", "pnl_navbar"}));
    EXPECT_TRUE(menu()->m_StateStack.states().empty());
    EXPECT_EQ(states->store.button->onClick.count(), 0);
    EXPECT_EQ(states->home.button->onClick.count(), 1);
    states->home.button->onClick.Raise();
    EXPECT_EQ(states->clicks, (std::map<std::string, int>{{"home", 1}, {"shop", 1}}));
}

TEST_F(MainMenuFSMTest, PushUniqueKeepsOneCopyAndPushToTheCurrentStateChangesNothing)
{
    Open();
    menu()->Push(State::Options); // [MainMenu]
    menu()->Push(State::Shop);    // [MainMenu, Options]
    menu()->Push(State::MainMenu); // [MainMenu, Options, Shop]
    // The state being left is the one kept unique. MainMenu is current and already at the bottom
    // of the stack, so that old entry goes and MainMenu lands on top, while Options, the target,
    // keeps its place.
    menu()->PushUnique(State::Options);
    EXPECT_EQ(menu()->m_StateStack.states(), (std::vector<State>{State::Options, State::Shop, State::MainMenu}));
    EXPECT_EQ(state(), State::Options);

    const int entered = states->enters["Options"];
    menu()->Push(State::Options);
    EXPECT_EQ(state(), State::Options);
    EXPECT_EQ(states->enters["Options"], entered);
    EXPECT_EQ(menu()->m_StateStack.count(), 4);
}

TEST_F(MainMenuFSMTest, BackOnAnEmptyStackRestsInNoneAndLeavesThePanels)
{
    Open();
    // Nothing has been pushed since the start, so there is no state to return to. TestStates has
    // no handler for None, so no groups are switched and the home screen's panels remain.
    menu()->Back();
    EXPECT_EQ(state(), State::None);
    EXPECT_EQ(Dump(), Panels({"pnl_home", "pnl_card", "pnl_currency", "pnl_navbar"}));
}

TEST_F(MainMenuFSMTest, AChangeAskedDuringAnEnteringRoutineWaitsForItsEnd)
{
    Open();
    menu()->ChangeTo(State::Training);
    // Asked while the routine still waits, so the menu stays in Training; the frames run below
    // cover the half second, after which Shop is entered.
    menu()->ChangeTo(State::Shop);
    EXPECT_EQ(state(), State::Training);
    Frames(40);
    EXPECT_EQ(states->enters["TrainingDone"], 1);
    EXPECT_EQ(state(), State::Shop);
}

struct StartCase
{
    ksMainMenuMode mode;
    bool wheelPending;
    State expected;
    // Starting in FortuneWheel moves the result out of the module and into the menu, while a start
    // in the tutorial leaves it pending.
    bool wheelStillPending;
};

TEST_F(MainMenuFSMTest, StartingStateFollowsTheModules)
{
    // The tutorial comes before a pending wheel result, and the wheel before the home screen. Mode
    // None without a result starts like Default.
    for (const StartCase& c : {StartCase{ksMainMenuMode::Tutorial, true, State::Tutorial, true},
                               StartCase{ksMainMenuMode::Default, true, State::FortuneWheel, false},
                               StartCase{ksMainMenuMode::Default, false, State::MainMenu, false},
                               StartCase{ksMainMenuMode::None, false, State::MainMenu, false}})
    {
        menuModule->SetMode(c.mode);
        // Cleared first so that a result pending from one pass, as the tutorial case leaves it,
        // does not carry into the next.
        wheelModule->Clear();
        if (c.wheelPending)
            wheelModule->SetResult(ksFortuneWheelResult{});
        Open();
        EXPECT_EQ(state(), c.expected) << static_cast<int>(c.mode) << c.wheelPending;
        EXPECT_EQ(wheelModule->hasPendingResult(), c.wheelStillPending);
        EXPECT_EQ(menu()->m_FortuneWheelResult.has_value(), c.expected == State::FortuneWheel);
    }
}

TEST_F(MainMenuFSMTest, AGivenStartingStateOverridesTheModules)
{
    wheelModule->SetResult(ksFortuneWheelResult{});
    Open(State::Shop);
    EXPECT_EQ(state(), State::Shop);
    EXPECT_TRUE(wheelModule->hasPendingResult());
    EXPECT_EQ(Dump(), Panels({"pnl_shop", "pnl_currency"}));
}

// Notifications allowed, but no phone notification service to answer: the menu still starts.
TEST_F(MainMenuFSMTest, StartsWithoutTheNotificationService)
{
    ksNotificationUtils::SetNotificationEnabled(true);
    Open();
    EXPECT_EQ(state(), State::MainMenu);
}

// With the phone's notification service the free-coins notification replaces the one planned
// before, fires when the free-coin timer runs out (whole seconds, rounded up), and the menu
// starts once the service has answered.
TEST_F(MainMenuFSMTest, PlansTheFreeCoinNotificationBeforeStarting)
{
    GameServicesPlatform& platform = GameServicesPlatform::Get();
    // The platform is reached through a static Get and not created here, so it is reset before the
    // test and again at the end; leftover notifications would spoil the count of one.
    platform.Reset();
    MobileGameServices::InitializeMain();
    ksNotificationUtils::SetNotificationEnabled(true);
    const int previous = platform.ScheduleNotification("old", "old", Clock::LocalNow(), "channel_id");
    // Storing the id under this key is how the menu finds the earlier notification to replace. The
    // checks below want one notification left, with a different id.
    GameSettings::SetIntMain(ksNotificationUtils::s_FreeCoinNotificationIdKey, previous);
    ksTimers::InitializeMain();
    ksTimers::AddTimerMain(std::make_shared<ksTimer>(ksMainMenuFSM::s_FreeCoinTimerId, 90.4f, true));

    // Taken before Open, so the time Open itself takes shows up in the difference; the half second
    // of tolerance allows for it.
    const DateTime before = Clock::LocalNow();
    Open();
    EXPECT_EQ(state(), State::MainMenu);
    ASSERT_EQ(platform.notifications().size(), 1u);
    const auto& [id, notification] = *platform.notifications().begin();
    EXPECT_NE(id, previous);
    EXPECT_EQ(notification.title, TextManager::GetLocalizedTextMain("title_notification_freecoin"));
    EXPECT_NEAR((notification.fireTimeLocal - before).TotalSeconds(), 91.0, 0.5);
    int32_t stored = 0;
    EXPECT_TRUE(GameSettings::TryGetIntMain(ksNotificationUtils::s_FreeCoinNotificationIdKey, stored));
    EXPECT_EQ(stored, id);
    platform.Reset();
}

TEST_F(MainMenuFSMTest, RestartsAfterMoreThanTheMaximumPause)
{
    Open();
    // The limit itself is still allowed: 600 seconds cause no restart, 600.5 do.
    for (const auto& [seconds, restarts] : std::vector<std::pair<float, bool>>{{600.0f, false}, {600.5f, true}})
    {
        loads.clear();
        ApplicationPauseManager::Instance()->RaiseApplicationUnpausedEvent(seconds);
        // The load is looked at one frame after the event, and loads is cleared on each pass so
        // that an earlier restart cannot count.
        Frame();
        EXPECT_EQ(loads == std::vector<std::string>{"Login"}, restarts) << seconds;
    }
}

TEST_F(MainMenuFSMTest, ARevokedAppleCredentialRestartsOnlyAnAppleLogin)
{
    Open();
    auto revoke = [this] {
        loads.clear();
        AppleSignIn::Instance()->onCredentialsRevokedEvent.Raise("revoked");
        Frame();
    };
    revoke();
    EXPECT_TRUE(loads.empty());
    // Of the values tried here, 1 causes the restart and 2 does not.
    GameSettings::SetIntMain(Settings::s_LoginWithApple, 2);
    revoke();
    EXPECT_TRUE(loads.empty());
    GameSettings::SetIntMain(Settings::s_LoginWithApple, 1);
    revoke();
    EXPECT_EQ(loads, std::vector<std::string>{"Login"});
    // Starts at -1 so that the 0 checked below must come from the settings, where the restart
    // resets the flag.
    int32_t value = -1;
    EXPECT_TRUE(GameSettings::TryGetIntMain(Settings::s_LoginWithApple, value));
    EXPECT_EQ(value, 0);
}

TEST_F(MainMenuFSMTest, DialogCallbacksCloseTheDialogFirst)
{
    Open();
    std::vector<std::string> calls;
    auto record = [&](const char* i_Name) {
        // Notes whether the dialog is open at the moment the callback runs, which is what shows
        // the order. The name is copied since the parameter of record is gone by then; calls is
        // captured by reference, so the callbacks must not run after this test has ended.
        return [&, i_Name] { calls.push_back(std::string(i_Name) + (dialog->gameObject()->activeSelf() ? " open" : " closed")); };
    };
    menu()->ConnectionErrorDialog(record("close"), record("retry"));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_title_error_connection"));
    EXPECT_EQ(dialog->entryCount(), 1);
    PressDialog(0);
    menu()->ConnectionErrorDialog(record("close"), record("retry"));
    PressDialog(-1);
    EXPECT_EQ(calls, (std::vector<std::string>{"retry closed", "close closed"}));

    // A failure with the not-authenticated code restarts the session from its only button.
    BackendError error;
    error.code = ksMainMenuFSM::s_NotAuthenticatedErrorCode;
    menu()->CloudFailureDialog(&error, record("close"), record("retry"));
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf());
    ASSERT_EQ(dialog->entryCount(), 1);
    loads.clear();
    PressDialog(0);
    Frame();
    EXPECT_EQ(loads, std::vector<std::string>{"Login"});
}

TEST_F(MainMenuFSMTest, NotEnoughCurrencyPushesTheMatchingStore)
{
    Open();
    menu()->NotEnoughCurrencyDialog(Currency::s_CoinsCode);
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("btn_NoCur1"));
    PressDialog(0);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(state(), State::StoreCoins);
    // The store was pushed, not changed to, so Back would return to the home screen.
    EXPECT_EQ(menu()->m_StateStack.states(), std::vector<State>{State::MainMenu});
}

TEST_F(MainMenuFSMTest, LoadingOverlayShowsItsLabel)
{
    Open();
    menu()->OpenLoading("Please wait");
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_EQ(loading->m_Label->text(), "Please wait");
    menu()->CloseLoading();
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(MainMenuFSMTest, ACurrencyEffectWithoutItsTemplateStillCompletes)
{
    Open();
    menu()->m_CoinsEffect = nullptr;
    menu()->m_BucksEffect = nullptr;
    int completed = 0;
    // Both callbacks have run by the next check without a frame passing, so code waiting for the
    // effect to end goes on even when there is nothing to play.
    menu()->PlayCoinsEffect(nullptr, [&] { ++completed; });
    menu()->PlayBucksEffect(Vector3{1, 2, 0}, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
}

TEST_F(MainMenuFSMTest, ACurrencyEffectPlaysACopyOfItsTemplateOnTheEffectsLayer)
{
    Open();
    SceneObject* coins = SceneObject::Create("fx_coins");
    // The template is inactive and its tween disabled, so that just a copy plays; the checks want
    // the copy active and the template still inactive.
    coins->SetActive(false);
    TweenAlpha* fade = coins->AddComponent<TweenAlpha>();
    fade->duration = 0.5f;
    fade->SetEnabled(false);
    menu()->m_CoinsEffect = coins->AddComponent<TweenEffect>();
    SceneObject* from = SceneObject::Create("reward");
    from->transform().localPosition = {120, 80, 0};

    int completed = 0;
    menu()->PlayCoinsEffect(&from->transform(), [&] { ++completed; });
    ASSERT_EQ(effects->transform().childCount(), 1);
    SceneObject& copy = effects->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().localPosition, (Vector3{120, 80, 0}));
    EXPECT_FALSE(coins->activeSelf());
    // Not finished yet, as the copy fades for half a second; the 40 frames below are enough for
    // that, and the callback comes once.
    EXPECT_EQ(completed, 0);
    Frames(40);
    EXPECT_EQ(completed, 1);
}
}
