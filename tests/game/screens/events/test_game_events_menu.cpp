/*
 * Opens the main menu and checks that the events screen, its event template and its details pop-up
 * exist but start inactive, with no refresh running.
 */
#include "game/menu/fixtures/MainMenuFixture.h"
#include "game/screens/events/ksPnlGameEvents.h"

#include <gtest/gtest.h>

namespace
{
class GameEventsMenuTest : public MainMenuFixture
{
};

TEST_F(GameEventsMenuTest, TheMainMenuHoldsTheEventsScreenHidden)
{
    OpenMenu();
    ksPnlGameEvents* events = menu()->m_Pnl_GameEvents.Get();
    ASSERT_NE(events, nullptr);
    // Each activeSelf() is the object's own flag, so a hidden parent cannot stand in for it.
    EXPECT_FALSE(events->gameObject()->activeSelf());
    ASSERT_NE(events->m_EventTemplate.Get(), nullptr);
    EXPECT_FALSE(events->m_EventTemplate->gameObject()->activeSelf());
    ASSERT_NE(events->m_DetailsPopup.Get(), nullptr);
    EXPECT_FALSE(events->m_DetailsPopup->gameObject()->activeSelf());
    EXPECT_FALSE(events->isRefreshingData());
    EXPECT_FALSE(events->isDetailsPopupOpened());
}
}
