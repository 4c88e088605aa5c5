#include "game/menu/fixtures/MainMenuFixture.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"

#include <gtest/gtest.h>

namespace
{
class RankingInMenu : public MainMenuFixture
{
};

// The main menu builds the ranking, hidden until its state shows it; shown without an event
// it says so and asks the back end nothing.
TEST_F(RankingInMenu, TheMenuHoldsTheRankingHiddenUntilShown)
{
    OpenMenu();
    ksPnlPremiumTournament* ranking = menu()->m_Pnl_PremiumTournament.Get();
    ASSERT_NE(ranking, nullptr);
    EXPECT_FALSE(ranking->gameObject()->activeSelf());
    ASSERT_NE(ranking->m_RewardsPanel.Get(), nullptr);
    ASSERT_NE(ranking->m_InfoPanel.Get(), nullptr);
    ASSERT_NE(ranking->m_InstructionsPanel.Get(), nullptr);

    ksPlayerUtils::SetShowTournamentInstructions(false);
    ranking->gameObject()->SetActive(true);
    ranking->Refresh();
    Frame();
    EXPECT_TRUE(ranking->m_ContentNoEvent->activeSelf());
    EXPECT_FALSE(ranking->isLoading());
    EXPECT_FALSE(ranking->hasAnyPanelOpened());
    EXPECT_FALSE(ranking->m_PrizeButton->gameObject()->activeSelf());
}
}
