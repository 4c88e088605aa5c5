/*
 * Tests what the home screen does on entry and where its buttons lead, inside the real menu scene.
 * HomeStatesTest resets the shared services and describes a player who is past the tutorial, and
 * each test changes one part of that before OpenMenu, because the entering routine reads it when
 * home is entered. That routine may show instructions, ask for a rating or check the client
 * version, and enteringRoutineRunning tells whether it is still waiting. VersionCheckTest adds a
 * local backend service whose answer the test controls, so its tests poll with Until instead of
 * stepping a fixed number of frames.
 */
#include "engine/input/Input.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/menu/fixtures/MainMenuFixture.h"
#include "game/menu/home/ksMenuHomeStates.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/currency/ksUICurrency.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/backend/BackendClient.h"
#include "platform/device/ExternalLinks.h"
#include "platform/push/NotificationPermission.h"
#include "service/BackendService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Kestrune::GameCategory;
using State = ksMainMenuFSMState;

namespace
{
// Keeps the order in which the events were logged. An event without a type is skipped, and a
// design event without an id gives an empty string.
std::vector<std::string> DesignEvents()
{
    std::vector<std::string> ids;
    for (const nlohmann::json& event : AnalyticsSdk::Get().events())
        if (event.value("type", "") == "design")
            ids.push_back(event.value("id", ""));
    return ids;
}

bool Has(const std::vector<std::string>& i_List, const std::string& i_Item)
{
    return std::find(i_List.begin(), i_List.end(), i_Item) != i_List.end();
}

// The home screens in the menu scene; the player has done the tutorial unless a test says
// otherwise.
class HomeStatesTest : public MainMenuFixture
{
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        AnalyticsSdk::Get().SetLogPath("");
        // The analytics object is shared by all tests in the process; events left by an earlier
        // one would satisfy the Has checks or break the check that nothing was logged.
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        // Forgets pages opened by earlier tests, since some tests expect exactly one opened page
        // or none.
        ExternalLinks::Get().Reset();
        // Together with the achievement state set below, this leaves the entering routine with no
        // tutorial step to finish.
        ksPlayerUtils::SetShowMainMenuInstructions(false);
        ksRateAppUtils::Init();
        ksNotificationUtils::Init();
        ksNotificationUtils::SetNotificationEnabled(true);
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();
        ksAchievementUnlocker::InitializeMain();
        // State "0" reads back as Locked and would make the home screen unlock the achievement on
        // entry; "2" keeps that step out of tests that are not about it.
        Data().ParseAchievements(R"([{"id":"Ach029","state":"2"}])");
    }

    // Dereferences the player data without a check, so it can be used only once the base SetUp has
    // run.
    static ksPlayFabPlayerData& Data() { return *ksPlayFabManager::playerDataMain(); }
    ksMenuHomeStates* Home() const { return menu()->GetStates<ksMenuHomeStates>(); }
    // The quotes make the match exact: looking for pnl_premium_tournament does not find
    // pnl_premium_tournament_info.
    bool Shown(const std::string& i_Panel) const { return Dump().find("'" + i_Panel + "'") != std::string::npos; }
    // Gives the object names of the dialog's buttons, in order, rather than their captions, so the
    // checks do not depend on the displayed text. The position in this list is the number that
    // PressDialog takes.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> labels;
        for (int i = 0; i < dialog->entryCount(); ++i)
            labels.push_back(dialog->GetEntry(i)->gameObject()->name());
        return labels;
    }
    // Press and release each get a frame of their own, so that the menu sees both and a following
    // call counts as a new press.
    void PressBack()
    {
        Input::InjectKey(KeyCode::Escape, true);
        Frame();
        Input::InjectKey(KeyCode::Escape, false);
        Frame();
    }
};

TEST_F(HomeStatesTest, TheTutorialHomeStartsTheTutorialMatchFromTheIronCategoryOnly)
{
    // Has to be set before OpenMenu, which gets no start state here and opens on the tutorial home
    // because of this mode.
    menuModule->SetMode(ksMainMenuMode::Tutorial);
    OpenMenu();
    ASSERT_EQ(state(), State::Tutorial);
    EXPECT_TRUE(Shown("pnl_player_info"));
    EXPECT_TRUE(Shown("pnl_free_coins"));
    EXPECT_TRUE(Shown("pnl_premium_tournament_info"));
    ksPnlCategorySelection* selection = menu()->m_Pnl_CategorySelectionTutorial.Get();
    ASSERT_NE(selection, nullptr);
    for (GameCategory ignored : {GameCategory::Acog, GameCategory::Tele})
        selection->onCategorySelectedEvent().Raise(ignored);
    // Gives a delayed reaction time to show before the checks that nothing happened.
    Frames(2);
    EXPECT_EQ(state(), State::Tutorial);
    EXPECT_TRUE(DesignEvents().empty());

    selection->onCategorySelectedEvent().Raise(GameCategory::Iron);
    Frames(3);
    EXPECT_TRUE(matchModule->isTutorial());
    EXPECT_EQ(matchModule->weaponId(), "Weap01_Iron");
    EXPECT_EQ(matchModule->sceneryId(), "ScenarioTutorial");
    EXPECT_TRUE(Has(DesignEvents(), "TUTORIAL:Step1_MainMenu:Existing"));
    // The scene load comes some frames after the match is set up, so this polls and stops as soon
    // as the load is recorded.
    for (int i = 0; i < 300 && !Has(loads, "Game"); ++i)
        Frame();
    EXPECT_TRUE(Has(loads, "Game")) << "the tutorial match's scene opens";
}

TEST_F(HomeStatesTest, AReturningPlayersHomeShowsCardBalancesAndBox)
{
    // The balances, level and name are set before the menu opens, so the first showing of the
    // panels already has them.
    PlayFabEconomy::ForcedAddCurrencyMain("01", 1250);
    PlayFabEconomy::ForcedAddCurrencyMain("02", 7);
    ksPlayFabManager::statisticsMain()->SetLevel(3);
    Data().playerName().SetPlayerName("Marksman");
    OpenMenu();
    ASSERT_EQ(state(), State::MainMenu);
    Frames(2);
    for (const char* panel : {"pnl_player_info", "pnl_currency", "pnl_premium_tournament_info", "pnl_free_coins", "pnl_main_menu_navbar", "pnl_weapon_navbar"})
        EXPECT_TRUE(Shown(panel)) << panel;
    const std::string dump = Dump();
    EXPECT_NE(dump.find("Marksman"), std::string::npos);
    EXPECT_NE(dump.find("1250"), std::string::npos);
    ksPnlPremiumTournamentInfo* box = menu()->m_Pnl_PremiumTournamentInfo.Get();
    // The test sets up no tournament, yet the box still has to show its content, because its
    // buttons are used below.
    EXPECT_EQ(box->currentState(), ksPnlPremiumTournamentInfo::UIState::NoActiveNoRegistration);
    EXPECT_TRUE(box->m_ContentRoot->activeSelf());
    // There is nothing to ask this player, so the routine has ended and the navigation below
    // starts from an idle home screen.
    EXPECT_FALSE(Home()->enteringRoutineRunning());

    // Navigation from the hub: each push comes back home.
    struct Case
    {
        std::function<void()> press;
        State target;
    };
    // Only the profile case goes through a button; the others raise the panel's own event, which
    // tests the home screen's subscription and not the button wiring.
    const std::vector<Case> cases = {
        {[&] { menu()->m_Pnl_PlayerInfo->m_PlayerProfileButton->OnClick(); }, State::PlayerProfile},
        {[&] { menu()->m_Pnl_Currency->onAddCoinsRequestedEvent.Raise(); }, State::StoreCoins},
        {[&] { menu()->m_Pnl_Currency->onAddBucksRequestedEvent.Raise(); }, State::StoreBucks},
        {[&] { box->onNextEventsSelectedEvent().Raise(); }, State::GameEvents},
        {[&] { box->onEventRankingSelectedEvent().Raise(); }, State::PremiumTournament},
        {[&] { menu()->m_Pnl_CategorySelection->onCategorySelectedEvent().Raise(GameCategory::All); }, State::ScenerySelection},
        {[&] { menu()->m_Pnl_WeaponNavbar->onShopSelectedEvent.Raise(); }, State::Shop},
        {[&] { menu()->m_Pnl_WeaponNavbar->onWeaponSelectedEvent.Raise(); }, State::Inventory},
    };
    for (const Case& c : cases)
    {
        c.press();
        Frames(2);
        EXPECT_EQ(state(), c.target);
        menu()->Back();
        Frames(2);
        // Stops the test here, because each later case assumes that it starts from home.
        ASSERT_EQ(state(), State::MainMenu);
    }
}

TEST_F(HomeStatesTest, TheFirstVisitShowsTheInstructionsThenEndsTheTutorial)
{
    // Both the flag and the locked achievement are needed: the flag brings up the card, and the
    // achievement shows when the tutorial counts as finished.
    ksPlayerUtils::SetShowMainMenuInstructions(true);
    Data().ParseAchievements(R"([{"id":"Ach029","state":"0"}])");
    OpenMenu();
    ASSERT_EQ(state(), State::MainMenu);
    Frames(2);
    ksPnlInstructions* card = menu()->m_Pnl_InstructionsMainMenu.Get();
    ASSERT_TRUE(card->gameObject()->activeSelf());
    // The routine waits on the card, so the achievement must still be locked until its button is
    // pressed.
    EXPECT_TRUE(Home()->enteringRoutineRunning());
    EXPECT_EQ(Data().achievements().GetAchievement("Ach029")->state(), Kestrune::AchievementState::Locked);
    card->m_MainButton->OnClick();
    Frames(2);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_EQ(Data().achievements().GetAchievement("Ach029")->state(), Kestrune::AchievementState::Unlocked);
    EXPECT_TRUE(Has(DesignEvents(), "TUTORIAL:Step9_EndTutorial:Existing"));
    // Clearing the flag is what keeps the card away on the next visit.
    EXPECT_FALSE(ksPlayerUtils::showMainMenuInstructions());
    EXPECT_FALSE(Home()->enteringRoutineRunning());
}

TEST_F(HomeStatesTest, ALockedTutorialAchievementIsUnlockedWithoutTheInstructions)
{
    // The instructions are off from SetUp, so the unlocking has to follow from the achievement's
    // own state and not from the card having been closed.
    Data().ParseAchievements(R"([{"id":"Ach029","state":"0"}])");
    OpenMenu();
    Frames(2);
    EXPECT_EQ(Data().achievements().GetAchievement("Ach029")->state(), Kestrune::AchievementState::Unlocked);
}

TEST_F(HomeStatesTest, TheRateQuestionComesAtTheThresholdAndTwoNoesRaiseItByThirty)
{
    // A win count equal to the threshold is enough: 5 wins against 5 bring up the question, while
    // the next test shows that 4 do not.
    ksRateAppUtils::SetWinThreshold(5);
    ksRateAppUtils::SetWinCount(5);
    OpenMenu();
    Frames(2);
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_rate1_btn1", "lbl_rate1_btn2"}));
    // Without a close button the player has to choose one of the two answers.
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf());
    // Index 1 is the second button, the "no". It leads to a second question in the same dialog,
    // and only a second "no" closes it.
    PressDialog(1);
    Frames(2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_rate2_btn1", "lbl_rate2_btn2"}));
    PressDialog(1);
    Frames(2);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // The threshold grows from 5 to 5 + 30 = 35 and the count starts again from 0, so the next
    // question is 35 wins away.
    EXPECT_EQ(ksRateAppUtils::winThreshold(), 35);
    EXPECT_EQ(ksRateAppUtils::winCount(), 0);
    EXPECT_FALSE(ksRateAppUtils::alreadyVoted());
    EXPECT_TRUE(ExternalLinks::Get().opened().empty());
    EXPECT_FALSE(Home()->enteringRoutineRunning());
}

TEST_F(HomeStatesTest, OneWinShortOfTheThresholdAsksNothingAndAYesOpensTheStorePage)
{
    ksRateAppUtils::SetWinThreshold(5);
    ksRateAppUtils::SetWinCount(4);
    OpenMenu();
    Frames(2);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    ksRateAppUtils::SetWinCount(5);
    // The count is compared when home is entered, so the test leaves for the options and comes
    // back to run that step again.
    menu()->Push(State::Options);
    Frames(2);
    menu()->Back();
    Frames(2);
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    // Index 0 is the "yes": one answer is enough to open a page and to mark the player as having
    // voted.
    PressDialog(0);
    Frames(2);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(ksRateAppUtils::alreadyVoted());
    EXPECT_EQ(ExternalLinks::Get().opened().size(), 1u);
    EXPECT_TRUE(Has(DesignEvents(), "INTERACTIVEPOPUP:Rating:RatingFirst:Confirm"));
}

TEST_F(HomeStatesTest, ACategoryWithoutAWeaponOffersTheShopAndTheShopReturnsHome)
{
    // With no weapons at all, whichever category is raised below lacks one.
    Data().playerWeapons().Clear();
    OpenMenu();
    Frames(2);
    menu()->m_Pnl_CategorySelection->onCategorySelectedEvent().Raise(GameCategory::Tele);
    Frames(2);
    // The player stays at home until the dialog is answered; only its button moves on to the shop.
    EXPECT_EQ(state(), State::MainMenu);
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"btn_shop"}));
    EXPECT_TRUE(Has(DesignEvents(), "INTERACTIVEPOPUP:NoWeaponCategory:View"));
    PressDialog(0);
    Frames(2);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(state(), State::Shop);
    // The shop was pushed on top of home, so a single step back returns there.
    menu()->Back();
    Frames(2);
    EXPECT_EQ(state(), State::MainMenu);
}

TEST_F(HomeStatesTest, TheBackKeyAsksToQuitUnlessSomethingElseIsOpen)
{
    OpenMenu();
    Frames(2);
    ksPnlFreeCoins* freeCoins = menu()->m_Pnl_FreeCoins.Get();
    freeCoins->m_Button->m_Button->OnClick();
    ASSERT_TRUE(freeCoins->panelOpened());
    // With the panel open the key must not bring up the quit question, so the same press is
    // repeated after the panel is closed.
    PressBack();
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "the free-coins panel is open";
    freeCoins->ClosePanel();
    Frames(2);
    PressBack();
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_quit_popup_button"}));
    PressBack();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_quit_popup_button"})) << "not asked twice";
    // Index -1 closes the dialog without choosing a button, so the player stays in the game and
    // the next press asks again.
    PressDialog(-1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    PressBack();
    PressDialog(0);
    // Only the request is checked; the engine keeps running and the test can end normally.
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(HomeStatesTest, ClosingTheFreeCoinsAsksForNotificationsWhenDue)
{
    // The question is due only for a player who has notifications off and has not been asked yet,
    // so both values are set.
    ksNotificationUtils::SetNotificationEnabled(false);
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(false);
    // The scripted answer does not come at once: one frame after the press the dialog is still up,
    // and after five more it has gone.
    NotificationPermission::SetScript({NotificationPermission::Status::Allowed, 3});
    OpenMenu();
    Frames(2);
    ksPnlFreeCoins* freeCoins = menu()->m_Pnl_FreeCoins.Get();
    // Read before the panel is opened, so that the check depends on the difference and not on what
    // the counter held.
    const int views = ksNotificationUtils::freeCoinView();
    freeCoins->m_Button->m_Button->OnClick();
    Frames(1);
    freeCoins->ClosePanel();
    Frames(1);
    EXPECT_EQ(ksNotificationUtils::freeCoinView(), views + 1);
    ASSERT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_push1_btn1", "lbl_push1_btn2"}));
    // The question counts as asked once it is shown, before any answer is given.
    EXPECT_TRUE(ksNotificationUtils::alreadyViewNotificationQuestion());
    PressDialog(0);
    Frames(1);
    EXPECT_TRUE(dialog->gameObject()->activeSelf()) << "the dialog stays while the phone asks";
    Frames(5);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(ksNotificationUtils::notificationEnabled());

    // A refusal switches notifications off.
    ksNotificationUtils::SetNotificationEnabled(false);
    // The first half changed both values, so both go back or the question would not be due again.
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(false);
    NotificationPermission::SetScript({NotificationPermission::Status::Denied, 0});
    freeCoins->m_Button->m_Button->OnClick();
    Frames(1);
    freeCoins->ClosePanel();
    Frames(1);
    PressDialog(0);
    Frames(3);
    EXPECT_FALSE(ksNotificationUtils::notificationEnabled());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // The script is shared by the whole process, so it is cleared for later tests.
    NotificationPermission::SetScript({});
}

// The version check against a service whose answer the test sets.
class VersionCheckTest : public HomeStatesTest
{
protected:
    // Registers the function before the service starts, points the client at the service only once
    // it has an address, then logs in. The menu is left for each test to open, after it has chosen
    // the answer.
    void SetUp() override
    {
        HomeStatesTest::SetUp();
        m_ServiceDir = m_Dir / "service";
        std::filesystem::create_directories(m_ServiceDir);
        BackendService::Config config;
        config.databasePath = (m_ServiceDir / "service.db").string();
        m_Service = std::make_unique<BackendService>(config);
        // Counts the call before it may throw, so failed checks are included in m_Calls.
        m_Service->cloudFunctions().Register("CheckClientVersion", [this](CloudContext&, const nlohmann::json& i_Parameters) -> nlohmann::json {
            ++m_Calls;
            m_Platform = i_Parameters.value("clientPlatform", "");
            if (m_Broken)
                throw std::runtime_error("version table missing");
            return {{"code", m_Code}};
        });
        std::string error;
        ASSERT_TRUE(m_Service->Start(&error)) << error;
        BackendClient::SetServiceAddress(m_Service->address());
        // Drops credentials left by an earlier test, which belonged to another service and
        // database.
        BackendClient::ForgetAllCredentials();
        PlayFabManager::InitializeMain(true);
        bool done = false;
        // Either callback ends the wait, so Until returns as soon as the login has an answer of
        // any kind.
        PlayFabManager::LoginWithCustomIdMain(
            "version-check-player", true, [&](const auto&) { done = true; }, [&](const BackendError*) { done = true; });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    void TearDown() override
    {
        // Transfers stop before the service they talk to is destroyed, and the service goes before
        // the base TearDown because its database lies under the fixture's directory.
        BackendClient::StopAllTransfers();
        BackendClient::ForgetAllCredentials();
        m_Service.reset();
        HomeStatesTest::TearDown();
    }
    bool Until(const std::function<bool()>& i_Done)
    {
        // The sleep gives the service real time to answer, as frames alone could run out first.
        // The condition is tested before each frame, so one that already holds costs nothing;
        // otherwise the wait lasts at least three seconds before giving up.
        for (int i = 0; i < 3000; ++i)
        {
            if (i_Done())
                return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void OpenWithVersionCheck()
    {
        // Switched on in the scene callback, because the check belongs to the entering routine and
        // must be on before home is entered.
        OpenMenu({}, [](ksMainMenuSceneContext& io_Context) { io_Context.menu->m_DoVersionCheck = true; });
    }

    std::filesystem::path m_ServiceDir;
    std::unique_ptr<BackendService> m_Service;
    // Atomic because the service's handler changes it while the test polls it; m_Broken is shared
    // the other way round.
    std::atomic<int> m_Calls{0};
    std::atomic<bool> m_Broken{false};
    // Read by the handler when it answers, so tests set it before they open the menu.
    std::string m_Code = "OK";
    std::string m_Platform;
};

TEST_F(VersionCheckTest, AnAcceptedVersionIsCheckedOncePerScene)
{
    // An unknown code is accepted just like "OK"; the refusal test below uses "FAIL".
    m_Code = "WHATEVER";
    OpenWithVersionCheck();
    ASSERT_TRUE(Until([&] { return !Home()->enteringRoutineRunning(); }));
    EXPECT_EQ(m_Calls, 1);
    EXPECT_EQ(m_Platform, "android");
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    menu()->Push(State::Options);
    Frames(2);
    menu()->Back();
    ASSERT_TRUE(Until([&] { return state() == State::MainMenu && !Home()->enteringRoutineRunning(); }));
    // Coming back runs the entering routine again, but a passed check is remembered, so the count
    // stays at 1.
    EXPECT_EQ(m_Calls, 1);
}

TEST_F(VersionCheckTest, TheMenuSceneChecksTheVersionOnTheHomeScreen)
{
    // Nothing in this test sets m_DoVersionCheck, so the single call shows that the scene itself
    // has the check switched on.
    keepVersionCheck = true;
    OpenMenu();
    ASSERT_TRUE(Until([&] { return state() == State::MainMenu && !Home()->enteringRoutineRunning(); }));
    EXPECT_EQ(m_Calls, 1);
}

TEST_F(VersionCheckTest, ATooOldClientStaysBehindTheStoreDialog)
{
    m_Code = "FAIL";
    OpenWithVersionCheck();
    ASSERT_TRUE(Until([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_button_error_version"}));
    // With no close button and a dialog that survives its own button, the player cannot get past
    // this point.
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    PressDialog(0);
    EXPECT_EQ(ExternalLinks::Get().opened().size(), 1u);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    // The push must have no effect while the routine waits, and thirty frames give a delayed
    // change of state time to show.
    menu()->Push(State::Options);
    Frames(30);
    EXPECT_EQ(state(), State::MainMenu) << "nothing moves on from behind the dialog";
}

TEST_F(VersionCheckTest, AFailedCheckDoesNotCountAsPassed)
{
    m_Broken = true;
    OpenWithVersionCheck();
    ASSERT_TRUE(Until([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"lbl_common_retry"}));
    EXPECT_TRUE(Home()->enteringRoutineRunning());
    // Closing the dialog asks again as well: the check is not skipped.
    PressDialog(-1);
    // Waits for both conditions, because the dialog alone could still be the first one, from
    // before the second call failed.
    ASSERT_TRUE(Until([&] { return m_Calls == 2 && dialog->gameObject()->activeSelf(); }));
    EXPECT_TRUE(Home()->enteringRoutineRunning());
    m_Broken = false;
    PressDialog(0);
    ASSERT_TRUE(Until([&] { return !Home()->enteringRoutineRunning(); }));
    // One call on entry, one after the dialog was closed and one after the retry button, which is
    // the first to succeed.
    EXPECT_EQ(m_Calls, 3);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}
}
