#include "game/menu/tournaments/TournamentServiceFixture.h"

#include "engine/ui/UIScrollView.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/events/ksUIEvent.h"
#include "game/screens/events/ksUIEventDetails.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/ranking/ksUIPremiumTournamentInfo.h"
#include "game/screens/ranking/ksUIRankingEntry.h"
#include "game/match/hud/widgets/ksUIInstructions.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using State = ksMainMenuFSMState;
using Kestrune::PremiumTournamentUtils;

// A whole premium tournament from the menu, on the service and one clock: the player registers
// on the events screen, plays a week later, follows the league's table in the ranking while
// the event runs, and is there when it ends.
class TournamentRoad : public TournamentServiceFixture
{
protected:
    ksPnlGameEvents* Events() const { return menu()->m_Pnl_GameEvents.Get(); }
    ksPnlPremiumTournament* Ranking() const { return menu()->m_Pnl_PremiumTournament.Get(); }

    // Drags the ranking's list to one end until the page past it has come in.
    void DragTo(float i_End)
    {
        UIScrollView* view = Ranking()->m_ScrollView.Get();
        view->OnDragStart();
        view->verticalScrollBar->SetValue(i_End);
        Frame();
        ASSERT_TRUE(Ranking()->isAddingData());
        view->OnDragEnd();
        ASSERT_TRUE(Wait([this] { return !Ranking()->isAddingData(); }));
        Frame();
    }

    int MinPosition() const { return Ranking()->leaderboardData()->minPosition(); }
    int MaxPosition() const { return Ranking()->leaderboardData()->maxPosition(); }
};

TEST_F(TournamentRoad, RegisterPlayFollowTheRankingAndCollectThePrizeOnceWhenTheEventEnds)
{
    const std::string eventId = NextEvent().id();
    const int64_t start = Ms(NextEvent().startDate());
    const int64_t end = Ms(NextEvent().endDate());
    OpenMenu();
    const int32_t coins = Balance("01");

    // The events screen lists next week's event; its card opens the details, whose button registers.
    menu()->Push(State::GameEvents);
    ASSERT_TRUE(Wait([this] { return Events() && !Events()->isRefreshingData() && !Events()->uiEvents().empty(); }));
    ksUIEvent* card = nullptr;
    for (const WeakRef<ksUIEvent>& candidate : Events()->uiEvents())
        if (candidate && candidate->tournamentId() == kTournament)
            card = candidate.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->eventId(), eventId);
    card->m_SelectionButton->onClick.Raise();
    Frame();
    ASSERT_TRUE(Events()->isDetailsPopupOpened());
    Events()->m_DetailsPopup->m_RegistrationButton->onClick.Raise();
    // The rule warning, if the player's ranges or weapons leave doubts, then the confirmation.
    ASSERT_TRUE(Wait([&] {
        if (DialogShown())
            PressDialog(0);
        return PremiumTournamentUtils::IsRegistered(kTournament, eventId, kLeague) && !DialogShown();
    }));
    Frame();
    EXPECT_FALSE(Events()->isDetailsPopupOpened());
    EXPECT_EQ(Balance("01"), coins - 200) << "the Bronze buy-in";
    EXPECT_EQ(Local(), Remote());
    ASSERT_TRUE(RefreshCatalogue()) << "the reload above read the unrolled title data";
    Events()->m_BackButton->onClick.Raise();
    Frame();
    ASSERT_EQ(state(), State::MainMenu);

    // A week later the event runs: a win, and 30 rivals, 15 ahead of the player and 15 behind.
    SetTime(start + 3600 * kSecond);
    PlayAWin();
    const nlohmann::json standing =
        Call("GetStatisticLeaderboard", {{"statisticName", Statistic(eventId)}, {"maxResultCount", "1"}, {"startPosition", "0"}});
    const int points = std::stoi(standing.value("player_stat_value", "0"));
    ASSERT_GT(points, 0);
    ASSERT_EQ(Call("TestSeedLeague", {{"statistic", Statistic(eventId)}, {"count", "15"}, {"best", std::to_string(points + 150)}, {"step", "10"}}), "ok");
    ASSERT_EQ(Call("TestSeedLeague", {{"statistic", Statistic(eventId)}, {"count", "15"}, {"best", std::to_string(points - 1)}, {"step", "1"}}), "ok");

    // The ranking opens on the page around the player (16th), then pages up and down.
    menu()->Push(State::PremiumTournament);
    ASSERT_TRUE(Wait([this] { return Ranking() && Ranking()->leaderboardData() && !Ranking()->isLoading(); }));
    Frame();
    EXPECT_EQ(Ranking()->tournamentId(), kTournament);
    EXPECT_EQ(Ranking()->eventId(), eventId);
    EXPECT_EQ(Ranking()->leagueId(), kLeague);
    EXPECT_EQ(MinPosition(), 10);
    EXPECT_EQ(MaxPosition(), 19);
    DragTo(0.0f);
    EXPECT_EQ(MinPosition(), 0);
    EXPECT_EQ(Ranking()->rankingEntries().size(), 20u);
    DragTo(1.0f);
    EXPECT_EQ(MaxPosition(), 29);
    EXPECT_EQ(Ranking()->rankingEntries().size(), 30u);
    EXPECT_EQ(m_Checks, 0);

    // The event ends while the ranking is shown, on a first visit with its cards open: the
    // check waits for them, then runs once and shows the prize.
    ASSERT_TRUE(Ranking()->isInfoPanelOpened());
    SetTime(end + 6 * kSecond);
    Frames(30);
    EXPECT_EQ(m_Checks, 0);
    EXPECT_FALSE(menu()->m_CheckingPremiumTournament);
    Ranking()->m_InfoPanel->m_CloseButton->onClick.Raise();
    Frame();
    if (Ranking()->isInstructionPanelOpened())
        Ranking()->m_InstructionsPanel->m_MainButton->onClick.Raise();
    ASSERT_TRUE(Wait([this] { return RewardShown(); }));
    EXPECT_EQ(m_Checks, 1);
    EXPECT_FALSE(PremiumTournamentUtils::IsRegistered(kTournament, eventId, kLeague));
    ASSERT_EQ(Completed().completedEventCount(), 1);
    const ksPDPremiumTournamentCompletedEvent& done = *Completed().GetCompletedEvent(0);
    EXPECT_EQ(done.playerPosition(), 15);
    EXPECT_GT(done.rewardCoins(), 0);
    EXPECT_TRUE(RewardPanel()->m_RewardLayout->activeSelf());
    EXPECT_EQ(RewardPanel()->m_Reward_Coins->text(), "+" + std::to_string(done.rewardCoins()));
    const int32_t beforeCollecting = Balance("01");
    RewardPanel()->m_Button->onClick.Raise();
    Frame();
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(Balance("01"), beforeCollecting + done.rewardCoins());
    EXPECT_EQ(Local(), Remote());

    // The ranking moved on: the player holds no other event, so it shows none.
    EXPECT_EQ(state(), State::PremiumTournament);
    EXPECT_EQ(Ranking()->tournamentId(), "");
    EXPECT_EQ(menu()->activeEvent(), nullptr);
    Frames(120);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(m_Checks, 1);
}
}
