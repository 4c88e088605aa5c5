/*
 * Checks that the back button of each listed sub-screen can be seen, reached and used at three
 * screen widths. The table pairs a state with a function that finds its button, and the fixture
 * sets the screen size before the menu is built. The one parameterised test goes home, pushes the
 * sub-screen, checks the button's rectangle and what a hit test finds at its middle, then clicks
 * there and expects to be home again.
 */
#include "game/menu/fixtures/MainMenuFixture.h"

#include "engine/core/EnumName.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/menu/options/ksPnlOptions.h"
#include "game/screens/achievements/ksPnlAchievements.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"
#include "game/screens/ranges/ksPnlScenerySelectionNavbar.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksPnlStoreBucks.h"
#include "game/screens/store/ksPnlStoreCoins.h"
#include "game/screens/weapons/ksPnlInventory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace
{
using State = ksMainMenuFSMState;

struct SubScreen
{
    State state;
    // A function and not a pointer, because the table is built before any menu exists; the button
    // is looked up once the test has its menu open.
    std::function<UIButton*(ksMainMenuFSM&)> backButton;
};

// Training and Inventory share the inventory panel and so the same button. The test parameter is
// an index into this table, so a new row adds one test per width.
const SubScreen kSubScreens[] = {
    {State::Options, [](ksMainMenuFSM& m) { return m.m_Pnl_Options->m_BackButton.Get(); }},
    {State::PlayerProfile, [](ksMainMenuFSM& m) { return m.m_Pnl_PlayerProfile->m_BackButton.Get(); }},
    {State::Achievements, [](ksMainMenuFSM& m) { return m.m_Pnl_Achievements->m_BackButton.Get(); }},
    {State::ScenerySelection, [](ksMainMenuFSM& m) { return m.m_Pnl_ScenerySelectionNavbar->m_BackButton.Get(); }},
    {State::GameEvents, [](ksMainMenuFSM& m) { return m.m_Pnl_GameEvents->m_BackButton.Get(); }},
    {State::PremiumTournament, [](ksMainMenuFSM& m) { return m.m_Pnl_PremiumTournament->m_BackButton.Get(); }},
    {State::Leaderboard, [](ksMainMenuFSM& m) { return m.m_Pnl_Leaderboard->m_BackButton.Get(); }},
    {State::Shop, [](ksMainMenuFSM& m) { return m.m_Pnl_Shop->m_BackButton.Get(); }},
    {State::StoreCoins, [](ksMainMenuFSM& m) { return m.m_Pnl_StoreCoins->m_BackButton.Get(); }},
    {State::StoreBucks, [](ksMainMenuFSM& m) { return m.m_Pnl_StoreBucks->m_BackButton.Get(); }},
    {State::Training, [](ksMainMenuFSM& m) { return m.m_Pnl_Inventory->m_BackButton.Get(); }},
    {State::Inventory, [](ksMainMenuFSM& m) { return m.m_Pnl_Inventory->m_BackButton.Get(); }},
};

// Every sub-screen of the home screen, on a screen of each width the game lays out for: its
// back button is on the screen, nothing lies over it (the player card least of all), and a
// press at its middle, through the hit test, goes back home.
class MenuBackButtons : public MainMenuFixture, public ::testing::WithParamInterface<std::tuple<size_t, int>>
{
protected:
    void SetUp() override
    {
        // Comes before the base SetUp, so that whatever the fixture builds already sees the tested
        // width.
        Screen::SetSize(std::get<1>(GetParam()), 720);
        MainMenuFixture::SetUp();
        PlayFabEconomy::InitializeMain();
        ksPlayerUtils::SetShowTrainingInstructions(false);
        ksPlayerUtils::SetShowTournamentInstructions(false);
    }
    void TearDown() override
    {
        // The menu is torn down first. The screen size is shared by the whole process, so it is
        // put back for the tests that follow.
        MainMenuFixture::TearDown();
        Screen::SetSize(m_Width, m_Height);
    }
    // Initialised when the test object is constructed, before SetUp runs, so these hold the size
    // from before the change.
    const int m_Width = Screen::width();
    const int m_Height = Screen::height();
};
}

TEST_P(MenuBackButtons, TheBackButtonIsOnTopAndGoesHome)
{
    const SubScreen& screen = kSubScreens[std::get<0>(GetParam())];
    OpenMenu(State::MainMenu);
    ASSERT_TRUE(engine.StepUntil([&] { return state() == State::MainMenu && !menu()->fsm().isInTransition(); }, 300, kFrame));
    menu()->Push(screen.state);
    // Reaching the state is not enough: during a transition the button's rectangle and the hit
    // test could still change.
    ASSERT_TRUE(engine.StepUntil([&] { return state() == screen.state && !menu()->fsm().isInTransition(); }, 300, kFrame));
    Frames(2);

    UIButton* back = screen.backButton(*menu());
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->gameObject()->activeInHierarchy());
    const UIWidget* widget = back->GetComponent<UIWidget>();
    const Rect rect = widget->screenRect();
    EXPECT_GE(rect.x, 0.0f);
    EXPECT_GE(rect.y, 0.0f);
    EXPECT_LE(rect.x + rect.width, static_cast<float>(Screen::width()));
    EXPECT_LE(rect.y + rect.height, static_cast<float>(Screen::height()));
    // For example, a button at x 20 with width 100 is pressed at x 70.
    const Vector2 middle{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const UIWidget* hit = UIEventSystem::Raycast(middle);
    // Compares the widget itself, so even a child of the button that took the hit would fail here.
    EXPECT_EQ(hit, widget) << "a press there reaches " << (hit ? hit->gameObject()->name() : std::string("nothing"));

    Input::InjectClick(middle);
    // Waits for any other state, so that a wrong destination fails the next check by name instead
    // of running out of steps here.
    ASSERT_TRUE(engine.StepUntil([&] { return state() != screen.state && !menu()->fsm().isInTransition(); }, 300, kFrame));
    EXPECT_EQ(state(), State::MainMenu);
}

// The range excludes its end, so the indices run from 0 to 11, and twelve screens at three widths
// make 36 tests.
INSTANTIATE_TEST_SUITE_P(EveryWidth, MenuBackButtons,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kSubScreens)), ::testing::Values(960, 1280, 1560)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, int>>& i_Info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; the first screen at the first width becomes
                             // Options_960.
                             return std::string(EnumName(kSubScreens[std::get<0>(i_Info.param)].state)) + "_" +
                                    std::to_string(std::get<1>(i_Info.param));
                         });
