/*
 * Drives the menu's events and ranking screens from the outside: a test pushes a state, waits for
 * its panel to finish loading, raises the panel's own events and runs frames, then reads the menu
 * state, the dialog and the planned notifications. The platform's notification record outlives a
 * single test, so it is reset before the menu opens and again at the end. The open helpers come
 * before any use of a panel, since they wait until it exists and has its data.
 */
#include "game/menu/tournaments/TournamentServiceFixture.h"

#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/menu/tournaments/ksMenuTournamentStates.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "platform/gameservices/GameServicesPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using State = ksMainMenuFSMState;
using Kestrune::PremiumTournamentUtils;

// The events and ranking states over the service's weekly tournament, with the phone's
// notification stand-in and notifications allowed unless a test says otherwise.
class TournamentStates : public TournamentServiceFixture
{
protected:
    void SetUp() override
    {
        TournamentServiceFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the set-up would go on with a half-built service.
        if (HasFatalFailure())
            return;
        GameServicesPlatform::Get().Reset();
        MobileGameServices::InitializeMain();
        ksNotificationUtils::SetNotificationEnabled(true);
        OpenMenu();
        ASSERT_EQ(state(), State::MainMenu);
    }
    void TearDown() override
    {
        GameServicesPlatform::Get().Reset();
        TournamentServiceFixture::TearDown();
    }

    ksMenuTournamentStates& States() const { return *menu()->GetStates<ksMenuTournamentStates>(); }
    ksPnlGameEvents* Events() const { return menu()->m_Pnl_GameEvents.Get(); }
    ksPnlPremiumTournament* Ranking() const { return menu()->m_Pnl_PremiumTournament.Get(); }
    ksPnlPlayerInspector* Inspector() const { return menu()->m_Pnl_PlayerInspector.Get(); }
    static size_t Planned() { return GameServicesPlatform::Get().notifications().size(); }

    void OpenEvents()
    {
        menu()->Push(State::GameEvents);
        // The refresh must be over and at least one card present, because callers take
        // uiEvents().front().
        ASSERT_TRUE(Wait([this] { return Events() && !Events()->isRefreshingData() && !Events()->uiEvents().empty(); }));
    }
    void OpenRanking()
    {
        menu()->Push(State::PremiumTournament);
        ASSERT_TRUE(Wait([this] { return Ranking() && !Ranking()->isLoading(); }));
        Frame();
    }
    // One frame is enough for the menu to react: it is either back at the main menu or still on
    // the ranking with the notification question open.
    void LeaveRanking()
    {
        Ranking()->m_BackButton->onClick.Raise();
        Frame();
    }
};

// The three cases run in one menu session and their registrations add up: the unknown event is
// registered first and the next event second, which is why the last check reads the key for index
// 1.
TEST_F(TournamentStates, LeavingTheEventsPlansNotificationsOnlyForRegistrationsTheCatalogueKnows)
{
    struct Case
    {
        const char* what;
        const char* eventId; // nullptr: the next event
        size_t planned;
    };
    const Case cases[] = {{"no registration", "", 0}, {"an event the catalogue no longer knows", "W1999_01", 0}, {"next week's event", nullptr, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An empty id skips the registration. The null test comes first, since dereferencing a
        // null eventId would be undefined.
        if (!c.eventId || *c.eventId)
            PremiumTournamentUtils::AddRegistration(kTournament, c.eventId ? c.eventId : NextEvent().id(), kLeague);
        OpenEvents();
        // Counted after the panel has opened, so that only what leaving it plans is measured.
        const size_t before = Planned();
        Events()->m_BackButton->onClick.Raise();
        Frames(3);
        EXPECT_EQ(state(), State::MainMenu);
        EXPECT_EQ(Planned(), before + c.planned);
    }
    EXPECT_NE(GameSettings::GetIntMain(ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(1)), 0)
        << "the key is the registration's index";
}

// Requests raised while the details popup is open must leave the state alone. Once it is closed,
// the list's bucks request and the bar's coins request each open their store.
TEST_F(TournamentStates, TheCurrencyBarOpensTheStoresUnlessTheEventDetailsAreOpen)
{
    OpenEvents();
    ksUIEvent* card = Events()->uiEvents().front().Get();
    Events()->OpenDetailsPopup(card->tournamentId(), card->eventId(), card->leagueId());
    ASSERT_TRUE(Events()->isDetailsPopupOpened());
    menu()->m_Pnl_Currency->onAddCoinsRequestedEvent.Raise();
    menu()->m_Pnl_Currency->onAddBucksRequestedEvent.Raise();
    Frame();
    EXPECT_EQ(state(), State::GameEvents);

    // The list's own request comes with the popup closed.
    Events()->CloseDetailsPopup();
    Events()->onAddBucksRequestedEvent.Raise();
    Frame();
    EXPECT_EQ(state(), State::StoreBucks);
    // Going back from the store lands on the events again, so the coins request below starts from
    // the same state as the bucks request did.
    menu()->Back();
    Frame();
    ASSERT_EQ(state(), State::GameEvents);
    menu()->m_Pnl_Currency->onAddCoinsRequestedEvent.Raise();
    Frame();
    EXPECT_EQ(state(), State::StoreCoins);
}

// Opens the ranking three times: unregistered, registered before the start, and one hour into the
// event. Only the third time is there an event to highlight.
TEST_F(TournamentStates, WithoutAHighlightedEventTheRankingGetsEmptyIds)
{
    OpenRanking();
    EXPECT_EQ(state(), State::PremiumTournament);
    EXPECT_EQ(Ranking()->tournamentId(), "");
    EXPECT_EQ(Ranking()->eventId(), "");
    EXPECT_EQ(Ranking()->leagueId(), "");
    EXPECT_EQ(menu()->activeEvent(), nullptr);

    LeaveRanking();
    // Registered for an event that has not started: still nothing to highlight.
    const std::string eventId = NextEvent().id();
    // Taken before the clock moves, so that the new time and the later comparisons refer to the
    // event registered here.
    const int64_t start = Ms(NextEvent().startDate());
    Register(eventId);
    OpenRanking();
    EXPECT_EQ(Ranking()->tournamentId(), "");
    LeaveRanking();
    SetTime(start + 3600 * kSecond);
    OpenRanking();
    EXPECT_EQ(Ranking()->tournamentId(), kTournament);
    EXPECT_EQ(Ranking()->eventId(), eventId);
    EXPECT_EQ(Ranking()->leagueId(), kLeague);
    ASSERT_NE(menu()->activeLeagueEvent(), nullptr);
    EXPECT_EQ(menu()->activeLeagueEvent()->id(), kLeague);
    LeaveRanking();
    EXPECT_EQ(menu()->activeEvent(), nullptr) << "only while the ranking is shown";
}

TEST_F(TournamentStates, TheNotificationQuestionComesOnTheFirstDepartureThenEveryTwentieth)
{
    // The question depends on these three settings, so each gets a known value first:
    // notifications off, never asked, no departures counted.
    ksNotificationUtils::SetNotificationEnabled(false);
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(false);
    ksNotificationUtils::SetTournamentView(0);
    OpenRanking();
    LeaveRanking();
    ASSERT_TRUE(DialogShown()) << "never asked yet";
    // Answer 1 declines: the dialog closes, the menu goes back and notifications stay off, which
    // lets a later departure ask again.
    PressDialog(1);
    Frame();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(state(), State::MainMenu);
    EXPECT_FALSE(ksNotificationUtils::notificationEnabled());

    // Departures 2 to 19 go straight back; the 20th asks again, counting those before.
    for (int departure = 2; departure < 20; ++departure)
    {
        OpenRanking();
        LeaveRanking();
        ASSERT_FALSE(DialogShown()) << departure;
        ASSERT_EQ(state(), State::MainMenu) << departure;
    }
    OpenRanking();
    LeaveRanking();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(state(), State::PremiumTournament) << "back only after the answer";
    PressDialog(0);
    Frame();
    EXPECT_TRUE(ksNotificationUtils::notificationEnabled());
    EXPECT_EQ(state(), State::MainMenu);

    // Allowed: never asked again.
    ksNotificationUtils::SetTournamentView(39);
    OpenRanking();
    LeaveRanking();
    EXPECT_FALSE(DialogShown());
}

// An inspection hides just the ranking's root and leaves its object active. The completion check
// has to wait until the inspection closes, even though the event has ended by then.
TEST_F(TournamentStates, InspectingACompetitorHidesTheRankingAndHoldsTheCompletionCheck)
{
    const int64_t end = Ms(NextEvent().endDate());
    const int64_t start = Ms(NextEvent().startDate());
    Register(NextEvent().id());
    SetTime(start + 3600 * kSecond);
    // Turned off so that no instructions panel is open over the ranking when the inspection
    // starts.
    ksPlayerUtils::SetShowTournamentInstructions(false);
    OpenRanking();
    ASSERT_FALSE(Ranking()->hasAnyPanelOpened());
    ASSERT_NE(Ranking()->leaderboardData(), nullptr);

    States().On_PremiumTournament_PlayerInspectionRequested(nullptr);
    Frame();
    EXPECT_TRUE(Ranking()->m_Root->activeSelf()) << "no record: nothing changes";
    EXPECT_FALSE(Inspector()->gameObject()->activeSelf());

    ksPlayerInspectorData rival;
    rival.m_PlayerName = "Rival 07";
    rival.m_MatchPlayed = 4;
    // One win in four matches: 1 / 4 gives the "25 %" read below.
    rival.m_MatchWon = 1;
    States().On_PremiumTournament_PlayerInspectionRequested(&rival);
    Frame();
    EXPECT_TRUE(States().isInspectingPlayer());
    EXPECT_FALSE(Ranking()->m_Root->activeSelf());
    EXPECT_TRUE(Ranking()->gameObject()->activeSelf()) << "hidden, not closed";
    ASSERT_TRUE(Inspector()->gameObject()->activeSelf());
    EXPECT_EQ(Inspector()->m_WinPercentage->text(), "25 %");

    // The event ends meanwhile: no check while the player inspects.
    SetTime(end + 6 * kSecond);
    Frames(30);
    EXPECT_EQ(m_Checks, 0);
    Inspector()->m_CloseButton->onClick.Raise();
    Frame();
    EXPECT_FALSE(States().isInspectingPlayer());
    EXPECT_FALSE(Inspector()->gameObject()->activeSelf());
    EXPECT_TRUE(Ranking()->m_Root->activeSelf());
    // Registered and never played: the not-joined layout.
    ASSERT_TRUE(Wait([this] { return RewardShown(); }));
    // Closing the inspector lets through a single check, not one for each frame that was held
    // back.
    EXPECT_EQ(m_Checks, 1);
    EXPECT_TRUE(RewardPanel()->m_NoRewardLayout->activeSelf());
    EXPECT_EQ(RewardPanel()->m_NoReward_Label->text(), TextManager::GetLocalizedTextMain("lbl_event_result_negative_02"));
}
}
