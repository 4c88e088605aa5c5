/*
 * Plays the tournament events screen against the fixture's service, from loading the calendar to
 * cards, details popup, rules warning, funds check, registration and pictures. The fixture wraps
 * three service functions so that a test can count calls, make them fail or refuse a registration,
 * and it builds the panel with the dialog and loading overlay the panel reports through. Tests
 * press buttons or call the panel, step frames until an answer has come, then compare the texts
 * and states shown with the local balance, the service's balance and the registrations. The
 * service's handlers share counters and flags with the test, so these are atomic or guarded by a
 * mutex. The prize pool figures are also checked as a plain calculation without a screen.
 */
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapons.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/screens/events/EventWidgetUtils.h"
#include "game/screens/events/EventsFixture.h"
#include "game/screens/events/ksGameEventsScreenBuilder.h"
#include "game/screens/events/ksPnlGameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

using Kestrune::Currency;
using Kestrune::EventWidgetUtils;
using Utils = Kestrune::PremiumTournamentUtils;
using State = ksUIEvent::UIEventState;

namespace
{
// The events screen over the fixture's calendar, with the shared dialog and loading overlay.
// The service counts the snapshot calls and may answer the next registrations with a refusal
// of the test's making.
class GameEventsTest : public EventsFixture
{
protected:
    // Each wrapper takes a copy of the real function before registering under the same name,
    // because that replaces the entry Find points to. The copies are captured by value, so they
    // live as long as the wrappers do.
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        EventsFixture::RegisterFunctions(o_Registry);
        CloudFunction snapshot = *o_Registry.Find("GetPremiumTournamentTitleData");
        o_Registry.Register("GetPremiumTournamentTitleData", [this, snapshot](CloudContext& io_Context, const nlohmann::json& i_Parameters) {
            // Counted before the failure is thrown, so the count means calls received, not calls
            // answered.
            ++m_SnapshotCalls;
            if (m_SnapshotFails)
                throw std::runtime_error("no calendar today");
            return snapshot(io_Context, i_Parameters);
        });
        CloudFunction count = *o_Registry.Find("PremiumTournament_GetPlayerCount");
        o_Registry.Register("PremiumTournament_GetPlayerCount", [this, count](CloudContext& io_Context, const nlohmann::json& i_Parameters) {
            if (m_PlayerCountFails)
                throw std::runtime_error("no count today");
            return count(io_Context, i_Parameters);
        });
        CloudFunction registration = *o_Registry.Find("RegisterForPremiumTournament");
        o_Registry.Register("RegisterForPremiumTournament", [this, registration](CloudContext& io_Context, const nlohmann::json& i_Parameters) {
            // The handler may run on a service thread while the test reads the list through
            // RegistrationCalls(), hence the lock.
            std::lock_guard lock(m_Mutex);
            m_RegistrationCalls.push_back(i_Parameters.value("premiumTournamentId", "") + "/" + i_Parameters.value("premiumTournamentEventId", "") + "/" +
                                          i_Parameters.value("premiumTournamentEventLeagueId", ""));
            // A refusal uses up one of m_Refusals and returns without calling the real function,
            // so nothing is charged or registered. Its ids deliberately differ from the ones asked
            // for, which shows whether the client trusts the answer or the player's choice.
            if (m_Refusals > 0)
            {
                --m_Refusals;
                return nlohmann::json{{"code", "registration_closed"}, {"tournament_id", "PT_Other"}, {"event_id", "X1"}, {"league_id", "Gold"},
                                      {"buy_in_coins", "0"}, {"buy_in_bucks", "0"}};
            }
            return registration(io_Context, i_Parameters);
        });
    }

    void SetUp() override
    {
        EventsFixture::SetUp();
        if (HasFatalFailure())
            return;
        TextManager::AddSupportedLanguageMain(
            "en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                      {"lbl_event_starting", "Starting"}, {"lbl_event_daily", "Daily Cup"}, {"lbl_tr_d", "d"}, {"lbl_tr_h", "h"}, {"lbl_tr_m", "m"},
                      {"lbl_tr_s", "s"}, {"lbl_event_player_count", "players"}, {"lbl_event_available_weapons_01", "All weapons"},
                      {"lbl_event_available_rarities_01", "All rarities"}, {"lbl_event_available_sceneries_01", "All ranges"}}));
        // The dialogs' texts read as their ids.
        auto dialogTexts = std::make_shared<TextManager::Dictionary>();
        for (const char* id : {"lbl_event_alert_rules_title", "lbl_event_alert_rules_message_scenery", "lbl_event_alert_rules_message_weapons",
                               "lbl_allert_title", "btn_NoCur1", "btn_NoCur2", "lbl_registration_response_title", "lbl_registration_response_message_01",
                               "lbl_registration_response_message_02"})
            (*dialogTexts)[id] = id;
        // This second dictionary for the same language adds to the first: tests read "Daily Cup"
        // as well as the dialog ids.
        TextManager::AddSupportedLanguageMain("en", dialogTexts);
        m_Dialog = BuildTestDialog();
        SceneObject* loadingObject = SceneObject::Create("pnl_loading");
        // The overlay starts out hidden, as tests take its active state as the sign that a
        // registration is waiting for its answer.
        loadingObject->SetActive(false);
        loadingObject->AddComponent<UIPanel>();
        SceneObject::DontDestroyOnLoad(loadingObject);
        m_Loading = loadingObject->AddComponent<ksPnlLoading>();
        ksStaticUI::RegisterPanelMain(Kestrune::UIPanelId::s_PnlId_Loading, m_Loading);
        m_Panel = ksGameEventsScreenBuilder::BuildGameEvents();
        m_Panel->m_TimeBetweenRequest = 1.0f;
    }

    // Activating the panel starts its refresh, and the extra frame lets the new cards bring their
    // state and texts up to date. A failed assertion here leaves this helper but not the calling
    // test, so check Card() for null before using it.
    void Open()
    {
        m_Panel->gameObject()->SetActive(true);
        ASSERT_TRUE(StepUntil([&] { return !m_Panel->isRefreshingData(); }));
        Frames(1);
    }

    // Sixty frames make one second of frame time. The calendar's clock stays where it is unless
    // the test lets it follow the frames.
    void Frames(int i_Count) { m_Engine.RunFrames(i_Count, 1.0f / 60.0f); }

    // The names have the form tournament_event_league, so one comparison checks which events are
    // listed, in what league and in what order. The panel holds weak references, and cards already
    // destroyed are skipped.
    std::vector<std::string> CardNames() const
    {
        std::vector<std::string> names;
        for (const WeakRef<ksUIEvent>& card : m_Panel->uiEvents())
            if (card)
                names.push_back(card->gameObject()->name());
        return names;
    }

    // Gives null both for an index past the end and for a card that has been destroyed. Don't keep
    // the pointer across a refresh, which may build other cards.
    ksUIEvent* Card(size_t i_Index = 0) const { return i_Index < m_Panel->uiEvents().size() ? m_Panel->uiEvents()[i_Index].Get() : nullptr; }
    ksUIEventDetails* Popup() const { return m_Panel->m_DetailsPopup.Get(); }

    bool DialogOpen() const { return m_Dialog->gameObject()->activeSelf(); }
    std::string DialogMessage() const { return m_Dialog->m_Message->text(); }
    // A negative entry presses the close button, otherwise the dialog's button with that index.
    // The assertion makes a press on a hidden dialog fail the test.
    void Press(int i_Entry)
    {
        ASSERT_TRUE(DialogOpen());
        if (i_Entry < 0)
            m_Dialog->m_CloseButton->onClick.Raise();
        else
            m_Dialog->GetEntry(i_Entry)->m_Button->onClick.Raise();
    }

    // The client's own mirror of the balance. Tests compare it with ServerCoins() to see that both
    // sides book the same amount.
    int32_t LocalBalance(const std::string& i_Code) { return PlayFabEconomy::GetCurrencyMain(i_Code); }
    int64_t ServerBucks() { return Balance(Session{PlayFabManager::currentUserPlayFabIdMain(), BackendClient::sessionTicket()}, "02"); }
    // Returns a copy made under the lock, so the caller can compare it while the service goes on
    // adding entries.
    std::vector<std::string> RegistrationCalls()
    {
        std::lock_guard lock(m_Mutex);
        return m_RegistrationCalls;
    }

    ksPnlGameEvents* m_Panel = nullptr;
    ksPnlDialog* m_Dialog = nullptr;
    ksPnlLoading* m_Loading = nullptr;
    std::atomic<int> m_SnapshotCalls{0};
    std::atomic<int> m_Refusals{0};
    std::atomic<bool> m_SnapshotFails{false};
    std::atomic<bool> m_PlayerCountFails{false};
    std::mutex m_Mutex;
    std::vector<std::string> m_RegistrationCalls;
};

TEST_F(GameEventsTest, TheListShowsTheOpenEventsOfThePlayersLeagueAndRefreshesWhenOneStarts)
{
    Open();
    // A second call later in this test would mean that the local copy was passed over.
    EXPECT_EQ(m_SnapshotCalls, 1) << "the local calendar starts stale";
    // The closed tournament's upcoming event is not open: no card for it.
    EXPECT_EQ(CardNames(), std::vector<std::string>{"PT_Daily_" + DailyEventId(1) + "_Bronze"});
    EXPECT_TRUE(m_Panel->m_ContentRoot->activeSelf());
    EXPECT_FALSE(m_Panel->m_LoadingRoot->activeSelf());
    EXPECT_FALSE(m_Panel->m_NoEventsRoot->activeSelf());
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentState(), State::Default);
    EXPECT_EQ(card->m_Title->text(), "Daily Cup");
    EXPECT_EQ(card->m_MinRequiredLevel->text(), "1");
    EXPECT_EQ(card->m_BuyIn->text(), "100");
    // The league's competitors are the players the service counts as registered, so the best
    // prize is the pool of so few players: the buy-in back.
    EXPECT_EQ(card->m_MaxReward->text(), "100");
    EXPECT_EQ(card->m_CurrencySprites[0]->spriteName, "icon_coins");
    EXPECT_EQ(card->m_StartCountdown->text(), "14h");
    EXPECT_EQ(card->m_Duration->text(), "1d");
    EXPECT_TRUE(card->m_BuyInRoot->activeSelf());
    EXPECT_FALSE(card->m_LockMask->activeSelf());

    // Before the calendar's own invalidation a refresh uses the local copy.
    m_Panel->Refresh();
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->isRefreshingData(); }));
    EXPECT_EQ(m_SnapshotCalls, 1);

    // Started, but within the tolerance: still listed, "Starting".
    SetNow(kMidnight + kDay + 10'000);
    Frames(2);
    EXPECT_EQ(Card()->m_StartCountdown->text(), "Starting");
    EXPECT_FALSE(m_Panel->isRefreshingData());

    // Not while the popup is open; the first frame after it closes.
    card = Card();
    ASSERT_NE(card, nullptr);
    m_Panel->OpenDetailsPopup(card->tournamentId(), card->eventId(), card->leagueId());
    // Exactly 30 seconds past the start ends the tolerance. The refresh is now due, but the open
    // popup holds it back so that the event being read does not vanish.
    SetNow(kMidnight + kDay + 30'000);
    Frames(3);
    EXPECT_FALSE(m_Panel->isRefreshingData());
    EXPECT_EQ(CardNames().size(), 1u);
    m_Panel->CloseDetailsPopup();
    Frames(1);
    // The answer may arrive within the same frame, so either a running refresh or a second call
    // already counted is accepted.
    EXPECT_TRUE(m_Panel->isRefreshingData() || m_SnapshotCalls == 2);
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->isRefreshingData(); }));
    EXPECT_EQ(m_SnapshotCalls, 2) << "the running event of the old copy has ended";
    // The event of day 1 is now the running one, which moves the listing on to day 2.
    EXPECT_EQ(CardNames(), std::vector<std::string>{"PT_Daily_" + DailyEventId(2) + "_Bronze"});
}

// Follows the refresh through repeated failures, recovery and hiding. While the calendar is
// missing the screen must stay in its loading state: neither the "no events" root nor a dialog may
// appear, because nothing is known yet.
TEST_F(GameEventsTest, AFailedSnapshotKeepsTheLoadingRootAndIsAskedAgain)
{
    m_SnapshotFails = true;
    m_Panel->gameObject()->SetActive(true);
    // Three calls from a single activation prove that the panel repeats the request by itself.
    ASSERT_TRUE(StepUntil([&] { return m_SnapshotCalls >= 3; }));
    EXPECT_TRUE(m_Panel->isRefreshingData());
    EXPECT_TRUE(m_Panel->m_LoadingRoot->activeSelf());
    EXPECT_FALSE(m_Panel->m_NoEventsRoot->activeSelf());
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(CardNames().empty());
    m_SnapshotFails = false;
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->isRefreshingData(); }));
    EXPECT_EQ(CardNames().size(), 1u);

    // Hidden, the screen stops asking.
    m_SnapshotFails = true;
    SetNow(kMidnight + kDay + 60'000); // the local copy is stale again
    m_Panel->Refresh();
    ASSERT_TRUE(StepUntil([&] { return m_SnapshotCalls >= 5; }));
    m_Panel->gameObject()->SetActive(false);
    // A condition that is never met makes StepUntil run to its limit. The first 60 steps let a
    // request already under way arrive; the count taken after that must then hold for 200 more.
    StepUntil([] { return false; }, 60);
    const int calls = m_SnapshotCalls;
    StepUntil([] { return false; }, 200);
    EXPECT_EQ(m_SnapshotCalls, calls);
    EXPECT_FALSE(m_Panel->isRefreshingData());
}

// Follows one registration from the card to its confirmation and checks both balances at each
// stage. The charge has to be in the local mirror by the time the confirmation appears, not when
// its button is pressed, and pressing the button must not book it again.
TEST_F(GameEventsTest, ARegistrationIsChargedOnTheServiceAndInTheMirrorBeforeItsConfirmation)
{
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    const int32_t coins = LocalBalance(Currency::s_CoinsCode);
    ASSERT_GE(coins, 100) << "the new player can pay the buy-in";
    // The mirror and the service have to agree at the start, or the later comparisons with coins -
    // 100 would prove nothing.
    ASSERT_EQ(ServerCoins(), coins);

    card->m_SelectionButton->onClick.Raise();
    ASSERT_TRUE(m_Panel->isDetailsPopupOpened());
    ksUIEventDetails* popup = Popup();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->currentState(), State::Default);
    EXPECT_TRUE(popup->m_RegistrationButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_PlayerLevels->text(), "1 - 10");
    EXPECT_EQ(popup->m_IronRules.m_AllowedSceneries->text(), "All ranges");
    EXPECT_FLOAT_EQ(popup->m_AcogRules.m_Root->alpha, 0.5f) << "no listed range is of that category";
    EXPECT_TRUE(popup->m_AcogRules.m_NotAllowedContent->activeSelf());
    // The player count comes from the service, so the pool's content appears some frames after the
    // popup. With nobody registered it shows 0 players and a prize of 0 x 100 = 0.
    ASSERT_TRUE(StepUntil([&] { return popup->m_PrizePool->m_ContentRoot->activeSelf(); }));
    EXPECT_EQ(popup->m_PrizePool->m_PlayerCount->text(), "0 players");
    EXPECT_EQ(popup->m_PrizePool->m_TotalPrize->text(), "0");
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "NEWTOURNAMENT:Choose:PT_Daily:1"), events.end());

    popup->m_RegistrationButton->onClick.Raise();
    if (DialogOpen() && m_Dialog->m_Title->text() == "lbl_event_alert_rules_title")
        Press(0); // the new player's weapon may not count; the warning only advises
    EXPECT_TRUE(m_Loading->gameObject()->activeSelf());
    // The overlay covers the time between sending and the answer, and it has to be gone once the
    // dialog shows, or it would cover the confirmation.
    ASSERT_TRUE(StepUntil([&] { return DialogOpen(); }));
    EXPECT_FALSE(m_Loading->gameObject()->activeSelf());
    EXPECT_EQ(DialogMessage(), "lbl_registration_response_message_01");
    EXPECT_FALSE(m_Dialog->m_CloseButton->gameObject()->activeSelf()) << "acknowledged only by its button";
    // Booked already: a restart before the button cannot lose what the back end charged.
    EXPECT_EQ(LocalBalance(Currency::s_CoinsCode), coins - 100);
    EXPECT_EQ(ServerCoins(), coins - 100);
    EXPECT_TRUE(Utils::IsRegistered("PT_Daily", DailyEventId(1), "Bronze"));

    Press(0);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(m_Panel->isDetailsPopupOpened());
    EXPECT_EQ(LocalBalance(Currency::s_CoinsCode), coins - 100) << "booked once";
    const std::vector<std::string> after = DesignEvents();
    EXPECT_NE(std::find(after.begin(), after.end(), "NEWTOURNAMENT:Buy:PT_Daily:1"), after.end());
    // The card takes up its registered state in a frame of its own, not in the button's call.
    Frames(1);
    EXPECT_EQ(card->currentState(), State::Registered);
    EXPECT_TRUE(card->m_RegisteredRoot->activeSelf());
    EXPECT_FALSE(card->m_BuyInRoot->activeSelf());
}

// Runs the funds check for leagues paid in coins and in bucks. The popup has to be closed by the
// time the store is asked for, and no registration may reach the service.
TEST_F(GameEventsTest, MissingFundsAskForTheStoreAfterClosingThePopup)
{
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    struct Case
    {
        const char* league;
        int32_t coinsLeft, bucksLeft;
        const char* message;
        bool bucks;
    };
    // Bronze costs 100 coins, Silver 5 bucks; with both short the bucks store is asked for.
    const std::vector<Case> cases = {{"Bronze", 50, 0, "btn_NoCur1", false}, {"Silver", 1000, 2, "btn_NoCur2", true}, {"Bronze", 50, 0, "btn_NoCur1", false}};
    for (const Case& c : cases)
    {
        // Subtracts the difference to the wanted balance. Where the balance is too low the amount
        // is negative: going from 50 coins to 1000 passes 50 - 1000 = -950.
        ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_CoinsCode, LocalBalance(Currency::s_CoinsCode) - c.coinsLeft, "Test", "");
        ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_BucksCode, LocalBalance(Currency::s_BucksCode) - c.bucksLeft, "Test", "");
        int coinRequests = 0, buckRequests = 0;
        // Judged inside the callbacks, at the moment the store is asked for, since after the press
        // the order could no longer be seen. It stays true if no callback runs, so the request
        // counts below are needed as well.
        bool popupClosedFirst = true;
        // The connections end with each round, before the local counters they refer to go out of
        // scope.
        ScopedConnection coins = m_Panel->onAddCoinsRequestedEvent.Connect([&] {
            ++coinRequests;
            popupClosedFirst = popupClosedFirst && !m_Panel->isDetailsPopupOpened();
        });
        ScopedConnection bucks = m_Panel->onAddBucksRequestedEvent.Connect([&] {
            ++buckRequests;
            popupClosedFirst = popupClosedFirst && !m_Panel->isDetailsPopupOpened();
        });
        m_Panel->OpenDetailsPopup("PT_Daily", card->eventId(), c.league);
        m_Panel->RequestRegistration("PT_Daily", card->eventId(), c.league);
        if (DialogOpen() && m_Dialog->m_Title->text() == "lbl_event_alert_rules_title")
            Press(0);
        ASSERT_TRUE(DialogOpen()) << c.league;
        EXPECT_EQ(DialogMessage(), c.message);
        EXPECT_EQ(DialogEntries(m_Dialog).size(), 1u);
        Press(0);
        EXPECT_FALSE(DialogOpen());
        EXPECT_FALSE(m_Panel->isDetailsPopupOpened());
        EXPECT_TRUE(popupClosedFirst);
        EXPECT_EQ(coinRequests, c.bucks ? 0 : 1) << c.league;
        EXPECT_EQ(buckRequests, c.bucks ? 1 : 0) << c.league;
    }
    EXPECT_TRUE(RegistrationCalls().empty()) << "nothing is sent without the funds";
}

// Uses one canned refusal with foreign ids. After it the balance, the registrations and the open
// popup must be as before, and the retry must reach the real function with the player's own
// choice.
TEST_F(GameEventsTest, ARefusalBooksNothingAndItsRetryAsksAgainForTheChosenEvent)
{
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    const int32_t coins = LocalBalance(Currency::s_CoinsCode);
    // Just one refusal, so the first request is turned down and the retry goes through to the
    // service.
    m_Refusals = 1;
    card->m_SelectionButton->onClick.Raise();
    Popup()->m_RegistrationButton->onClick.Raise();
    if (DialogOpen() && m_Dialog->m_Title->text() == "lbl_event_alert_rules_title")
        Press(0);
    ASSERT_TRUE(StepUntil([&] { return DialogOpen(); }));
    EXPECT_EQ(DialogMessage(), "lbl_registration_response_message_02");
    EXPECT_EQ(LocalBalance(Currency::s_CoinsCode), coins);
    EXPECT_FALSE(Utils::IsRegistered("PT_Daily", card->eventId(), "Bronze"));
    EXPECT_TRUE(m_Panel->isDetailsPopupOpened());

    // The refusal named another event; the retry is for the one the player picked.
    Press(0);
    if (DialogOpen() && m_Dialog->m_Title->text() == "lbl_event_alert_rules_title")
        Press(0);
    ASSERT_TRUE(StepUntil([&] { return DialogOpen(); }));
    EXPECT_EQ(DialogMessage(), "lbl_registration_response_message_01");
    const std::string chosen = "PT_Daily/" + card->eventId() + "/Bronze";
    // Two identical entries: the same event asked for twice, and the refusal's PT_Other nowhere
    // among them.
    EXPECT_EQ(RegistrationCalls(), (std::vector<std::string>{chosen, chosen}));
    EXPECT_EQ(LocalBalance(Currency::s_CoinsCode), coins - 100);
    EXPECT_EQ(ServerCoins(), coins - 100);
    EXPECT_TRUE(Utils::IsRegistered("PT_Daily", card->eventId(), "Bronze"));
    EXPECT_FALSE(Utils::IsRegistered("PT_Other", "X1", "Gold"));
}

TEST_F(GameEventsTest, ARegisteredEventKeepsItsLeagueAndOtherLeaguesOfItAreUnavailable)
{
    Open();
    const std::string next = Card()->eventId();
    // Registered in the client's data alone, in a league the new player's level would not select.
    // That separates "the league of the registration" from "the league for the level".
    Utils::AddRegistration("PT_Daily", next, "Silver");
    m_Panel->Refresh();
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->isRefreshingData(); }));
    Frames(1);
    EXPECT_EQ(CardNames(), std::vector<std::string>{"PT_Daily_" + next + "_Silver"}) << "the registration's league, whatever the level";
    EXPECT_EQ(Card()->currentState(), State::Registered);

    m_Panel->OpenDetailsPopup("PT_Daily", next, "Silver");
    EXPECT_EQ(Popup()->currentState(), State::Registered);
    EXPECT_FALSE(Popup()->m_RegistrationButton->gameObject()->activeSelf());
    // A player holds one league per event, so the popup for another league of the same event
    // offers no registration button.
    m_Panel->OpenDetailsPopup("PT_Daily", next, "Bronze");
    EXPECT_EQ(Popup()->currentState(), State::Unavailable);
    EXPECT_FALSE(Popup()->m_RegistrationButton->gameObject()->activeSelf());
}

// Checks the calculation directly, with no fixture. Below the thresholds the prize is the buy-in
// times the players, counting at most K1 of them: 3 x 100 = 300. With 10 players a pool of 1200 is
// under K2 x buy-in = 16 x 100 = 1600, so 4 x 100 = 400 shows; a pool of 2000 is past 1600 and
// shows as it is.
TEST(EventPrizePool, TheShownPrizeFollowsTheBuyInsUntilThePoolIsWorthShowing)
{
    struct Case
    {
        int32_t players, coinsPool, bucksPool, coinBuyIn, buckBuyIn, k1, k2;
        // 64 bits, because a prize such as 3 x 1,000,000,000 does not fit into 32.
        int64_t shown;
    };
    const std::vector<Case> cases = {
        {3, 0, 0, 100, 0, 4, 16, 300},
        {10, 1200, 0, 100, 0, 4, 16, 400},
        {10, 2000, 0, 100, 0, 4, 16, 2000},
        {3, 0, 0, 0, 5, 4, 16, 15},         // bucks only: 0 coins x 1000 is below 15
        {-2, 0, 0, 100, 0, 0, 0, 0},        // no players; K1 and K2 fall back to 4 and 16
        {5, 1000, 0, 100, 0, 0, 0, 400},    // defaults: 5 > 4, 1000 < 16 x 100
        {4, 0, 0, 100, 1, 4, 16, 400},      // 400 coins x 1000 is not below 4 bucks
        {3, 0, 0, 1'000'000'000, 0, 4, 16, 3'000'000'000},   // beyond 32 bits
        {5, 2'000'000'000, 0, 200'000'000, 0, 4, 16, 800'000'000}, // 16 x buy-in beyond 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventWidgetUtils::ShownPrize(c.players, c.coinsPool, c.bucksPool, c.coinBuyIn, c.buckBuyIn, c.k1, c.k2), c.shown)
            << c.players << " players, " << c.coinBuyIn << " coins";
}

// Counts the popup's own requests instead of the service's calls, so waiting in the back-end queue
// does not blur the result. Covers the regular interval, new data, hiding, failure and an interval
// of zero.
TEST_F(GameEventsTest, ThePrizePoolAsksAgainAtItsIntervalAndAtOnceForNewData)
{
    // The back-end queue spaces its calls by the device clock: let it run with the frames.
    m_Clock.SetFollowFrames(true);
    Open();
    ksUIEventDetails* popup = Popup();
    popup->m_UpdatePrizePoolEvery = 2.0f;
    m_Panel->OpenDetailsPopup("PT_Daily", Card()->eventId(), "Bronze");
    ASSERT_TRUE(StepUntil([&] { return popup->m_PrizePool->m_ContentRoot->activeSelf(); }));
    const int first = popup->playerCountRequests();
    // One request for the first answer; the counts that follow are relative to it.
    EXPECT_EQ(first, 1);
    Frames(60); // 1 s
    EXPECT_EQ(popup->playerCountRequests(), first);
    // Together with the 60 frames before, this makes 130 frames or about 2.2 seconds: past the
    // interval of 2 seconds, but well short of a second one.
    Frames(70);
    EXPECT_EQ(popup->playerCountRequests(), first + 1);
    ASSERT_TRUE(StepUntil([&] { return popup->m_PrizePool->m_ContentRoot->activeSelf(); }));
    popup->SetData("PT_Daily", Card()->eventId(), "Silver");
    // Two frames are far less than the interval, so the extra request can only come from the
    // change of league.
    Frames(2);
    EXPECT_EQ(popup->playerCountRequests(), first + 2) << "new data ends the wait";
    m_Panel->CloseDetailsPopup();
    const int closed = popup->playerCountRequests();
    Frames(300);
    EXPECT_EQ(popup->playerCountRequests(), closed) << "a hidden popup asks nothing";

    // A failed count keeps the loading marker and asks again after its pause.
    m_PlayerCountFails = true;
    m_Panel->OpenDetailsPopup("PT_Daily", Card()->eventId(), "Bronze");
    // The first request after opening fails, and the second proves that a failure leads to another
    // attempt. The message prints how many were really made.
    ASSERT_TRUE(StepUntil([&] { return popup->playerCountRequests() == closed + 2; })) << popup->playerCountRequests() - closed;
    EXPECT_TRUE(popup->m_PrizePool->m_LoadingRoot->activeSelf());
    EXPECT_FALSE(popup->m_PrizePool->m_ContentRoot->activeSelf());
    m_PlayerCountFails = false;
    ASSERT_TRUE(StepUntil([&] { return popup->m_PrizePool->m_ContentRoot->activeSelf(); }));

    // Without an interval, each answer shown is asked for again at once.
    popup->m_UpdatePrizePoolEvery = 0.0f;
    const int before = popup->playerCountRequests();
    ASSERT_TRUE(StepUntil([&] { return popup->playerCountRequests() >= before + 3; }, 600));
}
}

namespace
{
// Edits the event's rules and the owned weapons directly to make one check or both fail. The
// warning is advice: closing it ends the attempt, while its button leads on to the funds check,
// which stays in force.
TEST_F(GameEventsTest, TheEntryRulesWarnWhichCheckFailedAndProceedingStillChecksTheFunds)
{
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    // A reference into the client's own calendar, so changes to the rules take effect without a
    // refresh. The assertion below makes sure that it is the event the card shows.
    ksTDPremiumTournamentEvent& event = ksPlayFabManager::titleDataMain()->premiumTournamentsConfig().GetTournament("PT_Daily")->nextEvent();
    ASSERT_EQ(event.id(), card->eventId());
    struct Case
    {
        const char* range;  // the one range that counts
        const char* weapon; // the one the player owns
        const char* message;
    };
    // Scenario02 takes the acog weapon but is still closed at the player's level, and Scenario01
    // is open but takes iron. So the first case fails on the range alone, the third on the weapon
    // alone, and the second on both, where the weapons message wins.
    const std::vector<Case> cases = {
        {"Scenario02", "Weap01_Acog", "lbl_event_alert_rules_message_scenery"}, // the range opens at level 5
        {"Scenario02", "Weap01_Iron", "lbl_event_alert_rules_message_weapons"}, // both fail: the weapons one
        {"Scenario01", "Weap01_Acog", "lbl_event_alert_rules_message_weapons"},
    };
    ksPDPlayerWeapons& owned = ksPlayFabManager::playerDataMain()->playerWeapons();
    for (const Case& c : cases)
    {
        // The rules and weapons are emptied first, so that exactly one range and one weapon count
        // and nothing from the previous case can satisfy a check.
        event.rules().Clear();
        event.rules().AddSceneryId(c.range);
        owned.Clear();
        owned.AddWeapon(std::make_unique<ksPDPlayerWeapon>(c.weapon));
        m_Panel->RequestRegistration("PT_Daily", event.id(), "Bronze");
        ASSERT_TRUE(DialogOpen()) << c.range << " " << c.weapon;
        EXPECT_EQ(m_Dialog->m_Title->text(), "lbl_event_alert_rules_title");
        EXPECT_EQ(DialogMessage(), c.message) << c.range << " " << c.weapon;
        EXPECT_EQ(DialogEntries(m_Dialog).size(), 1u);
        Press(-1);
        EXPECT_FALSE(DialogOpen());
    }
    EXPECT_TRUE(RegistrationCalls().empty()) << "closing the warning goes no further";
    const std::vector<std::string> events = DesignEvents();
    // One view is reported for each of the three warnings.
    EXPECT_EQ(std::count(events.begin(), events.end(), "NEWTOURNAMENT:TournamentRules:PT_Daily:View:1"), 3);

    // Proceeding leads on to the funds check: short of coins, the store is offered.
    ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_CoinsCode, LocalBalance(Currency::s_CoinsCode), "Test", "");
    m_Panel->RequestRegistration("PT_Daily", event.id(), "Bronze");
    Press(0);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogMessage(), "btn_NoCur1");
    const std::vector<std::string> after = DesignEvents();
    EXPECT_EQ(std::count(after.begin(), after.end(), "NEWTOURNAMENT:TournamentRules:PT_Daily:Confirm:1"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "INTERACTIVEPOPUP:BuyCoins:View"), 1);

    // Both checks met: no warning at all.
    Press(-1);
    event.rules().Clear();
    event.rules().AddSceneryId("Scenario01");
    owned.Clear();
    owned.AddWeapon(std::make_unique<ksPDPlayerWeapon>("Weap01_Iron"));
    m_Panel->RequestRegistration("PT_Daily", event.id(), "Bronze");
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogMessage(), "btn_NoCur1") << "straight to the funds check";
}

// Registering for one event blocks others that run at the same time, even those of another
// tournament. The card still shows its buy-in, but is masked and its button disabled.
TEST_F(GameEventsTest, ACardOverlappingARegisteredEventIsLockedAndCannotBeTapped)
{
    Utils::AddRegistration("PT_Closed", "C2", "Bronze"); // the same day as the daily event's next one
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentState(), State::Unavailable);
    EXPECT_TRUE(card->m_LockMask->activeSelf());
    EXPECT_TRUE(card->m_BuyInRoot->activeSelf());
    EXPECT_FALSE(card->m_SelectionButton->isEnabled());
    // Goes through the button's own OnClick, which respects the disabled state; raising the
    // onClick event as other tests do would call its listeners directly.
    card->m_SelectionButton->OnClick();
    EXPECT_FALSE(m_Panel->isDetailsPopupOpened());

    // The registration goes (its event is over, say): the card becomes available again.
    ksPlayFabManager::playerDataMain()->premiumTournamentData().registrations().Clear();
    // One frame is enough: the card works out its state from the current registrations, with no
    // refresh of the calendar.
    Frames(1);
    EXPECT_EQ(card->currentState(), State::Default);
    EXPECT_FALSE(card->m_LockMask->activeSelf());
    EXPECT_TRUE(card->m_SelectionButton->isEnabled());
}
}

namespace
{
// Replaces the catalogue with a small one whose counts are easy to follow: seven iron rifles, five
// of Rar01 and two of Rar02, and one acog scope that must not appear in an iron text. The text
// names whichever group is smaller, the allowed or the excluded.
TEST_F(GameEventsTest, TheRuleTextsNameTheFewerOfTheAllowedAndTheExcluded)
{
    nlohmann::json weapons = nlohmann::json::array();
    for (int i = 1; i <= 7; ++i)
        weapons.push_back({{"id", "W" + std::to_string(i)}, {"name", "Rifle " + std::to_string(i)}, {"category", "iron"}, {"rarity", i <= 5 ? "Rar01" : "Rar02"}});
    weapons.push_back({{"id", "WA"}, {"name", "Scope"}, {"category", "acog"}, {"rarity", "Rar01"}});
    auto range = [](const char* i_Id, const char* i_Category, const char* i_Training) {
        return nlohmann::json{{"id", i_Id}, {"weaponscat", i_Category}, {"bet", "0"}, {"prize", "0"}, {"level", "1"}, {"training", i_Training}};
    };
    // Two of these five count as iron ranges. The training range, the tutorial and the acog range
    // are left out, which is why listing R_Iron1 allows one of two.
    const nlohmann::json ranges = nlohmann::json::array({range("R_Iron1", "iron", "0"), range("R_Iron2", "iron", "0"), range("R_Train", "iron", "1"),
                                                         range("ScenarioTutorial", "iron", "0"), range("R_Acog", "acog", "0")});
    const nlohmann::json rarities = nlohmann::json::array({{{"id", "Rar01"}, {"name", "lbl_rar01"}}, {{"id", "Rar02"}, {"name", "lbl_rar02"}}});
    ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData(
        {PlayFabEntry("Weapons", weapons.dump()), PlayFabEntry("Rarity", rarities.dump()), PlayFabEntry("Scenario", ranges.dump())}))
        << ksPlayFabManager::titleDataMain()->lastParseError();
    // Weapon names are shown as given, whereas rarities and ranges are looked up in the
    // dictionary, the ranges under "lbl_" and their id.
    TextManager::AddSupportedLanguageMain("en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                                                    {"lbl_event_available_weapons_02", "All but"}, {"lbl_event_available_sceneries_02", "All but"},
                                                    {"lbl_rar01", "Common"}, {"lbl_rar02", "Rare"}, {"lbl_R_Iron1", "North"}, {"lbl_R_Iron2", "South"}}));

    using Kestrune::GameCategory;
    struct Case
    {
        std::vector<const char*> rangesListed;
        std::vector<const char*> ironRarities;
        std::string weapons, rarities, sceneries;
    };
    // Allowing Rar01 admits five rifles and excludes two, so the two are named after "All but";
    // allowing Rar02 names the same two directly. On a tie, as with one rarity of two or one range
    // of two, the allowed one is named. A rarity that matches nothing gives an empty text, not
    // "All".
    const std::vector<Case> cases = {
        {{}, {}, "All weapons", "All rarities", "All ranges"},
        {{}, {"Rar01"}, "All but Rifle 6, Rifle 7", "Common", "All ranges"},
        {{}, {"Rar02"}, "Rifle 6, Rifle 7", "Rare", "All ranges"},
        {{"R_Iron1"}, {"RarNone"}, "", "", "North"}, // one of two ranges; no rarity of the catalogue
    };
    for (const Case& c : cases)
    {
        ksTDPremiumTournamentEventRules rules;
        for (const char* id : c.rangesListed)
            rules.AddSceneryId(id);
        for (const char* id : c.ironRarities)
            rules.AddWeaponRarityId(GameCategory::Iron, id);
        // The weapon and rarity texts come from the same rule, so each case checks that they fit
        // together.
        EXPECT_EQ(EventWidgetUtils::WeaponsText(rules, GameCategory::Iron), c.weapons) << c.ironRarities.size();
        EXPECT_EQ(EventWidgetUtils::RaritiesText(rules, GameCategory::Iron), c.rarities) << c.ironRarities.size();
        EXPECT_EQ(EventWidgetUtils::SceneriesText(rules, GameCategory::Iron), c.sceneries) << c.rangesListed.size();
    }
}

// The start label is in the device's time zone, while the countdown is a plain difference and does
// not depend on it. The second half gives a filled card an unknown event, which has to wipe the
// earlier texts.
TEST_F(GameEventsTest, AFutureEventShowsLocalTimesAndItsCountdownAndUnknownIdsShowNothing)
{
    m_Clock.SetLocalOffsetMinutes(90);
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    // 00:00 UTC of the next day is 01:30 on the device.
    const DateTime::Civil start = DateTime::FromUnixMilliseconds(kMidnight + kDay).ToCivil();
    char expected[32];
    // With an offset of 90 minutes the local day is still the UTC day, so the date can be taken
    // from the UTC start. The label puts the month before the day.
    std::snprintf(expected, sizeof expected, "%02d/%02d/%04d - 01:30", start.month, start.day, start.year);
    EXPECT_EQ(card->m_StartDateLabel->text(), expected);
    // 61.5 seconds are left, which rounds up to 62: one minute and two seconds.
    SetNow(kMidnight + kDay - 61'500);
    Frames(1);
    EXPECT_EQ(card->m_StartCountdown->text(), "1m 2s") << "rounded up";

    // Without an event the card falls back to neutral values, an empty title and date, a prize of
    // 0 and a required level of 1, and leaves nothing of the daily event visible.
    card->SetData("PT_Daily", "E_Unknown", "Bronze");
    EXPECT_FALSE(card->hasValidData());
    EXPECT_EQ(card->currentState(), State::None);
    EXPECT_EQ(card->m_Title->text(), "");
    EXPECT_EQ(card->m_StartDateLabel->text(), "");
    EXPECT_EQ(card->m_MaxReward->text(), "0");
    EXPECT_EQ(card->m_MinRequiredLevel->text(), "1");
}
}

namespace
{
// The service may charge the player after the screen has gone, so handling the answer must not
// depend on the panel being active. Otherwise the mirror and the registrations would lag behind
// the service.
TEST_F(GameEventsTest, AnAnswerThatArrivesAfterTheScreenWasLeftIsStillBooked)
{
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    const std::string eventId = card->eventId();
    ksPDPlayerWeapons& owned = ksPlayFabManager::playerDataMain()->playerWeapons();
    // An iron weapon meets the event's rules, so no warning opens. The next dialog to appear is
    // then the answer itself.
    owned.Clear();
    owned.AddWeapon(std::make_unique<ksPDPlayerWeapon>("Weap01_Iron"));
    const int32_t coins = LocalBalance(Currency::s_CoinsCode);
    m_Panel->OpenDetailsPopup("PT_Daily", eventId, "Bronze");
    m_Panel->RequestRegistration("PT_Daily", eventId, "Bronze");
    ASSERT_FALSE(DialogOpen()) << "the rules hold and the funds suffice";
    // No frame has run since the request, so the answer cannot have been handled before the panel
    // was hidden.
    m_Panel->gameObject()->SetActive(false);
    ASSERT_TRUE(StepUntil([&] { return DialogOpen(); }));
    EXPECT_EQ(DialogMessage(), "lbl_registration_response_message_01");
    EXPECT_FALSE(m_Loading->gameObject()->activeSelf());
    EXPECT_EQ(LocalBalance(Currency::s_CoinsCode), coins - 100);
    EXPECT_TRUE(Utils::IsRegistered("PT_Daily", eventId, "Bronze"));
    Press(0);
    EXPECT_FALSE(DialogOpen());
}
}

namespace
{
// Uses levels inside a league, in the gap between two and above the last: 15 lies in Silver's 11
// to 20, 25 falls between 20 and 30 and gets the locked Pro card, and 50 is past Pro's limit of
// 40.
TEST_F(GameEventsTest, ThePlayersLevelPicksTheLeagueAndAboveEveryLeagueThereIsNoCard)
{
    ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    ASSERT_NE(statistics, nullptr);
    struct Case
    {
        int32_t level;
        std::vector<std::string> cards;
        State state;
    };
    const std::string next = DailyEventId(1);
    const std::vector<Case> cases = {
        {15, {"PT_Daily_" + next + "_Silver"}, State::Default},
        {25, {"PT_Daily_" + next + "_Pro"}, State::Unavailable}, // between leagues: the nearest above, locked
        {50, {}, State::None},
    };
    for (const Case& c : cases)
    {
        statistics->SetLevel(c.level);
        // Hiding and reopening the panel makes it build its cards anew for the level just set.
        m_Panel->gameObject()->SetActive(false);
        Open();
        EXPECT_EQ(CardNames(), c.cards) << c.level;
        if (c.cards.empty())
        {
            EXPECT_TRUE(m_Panel->m_NoEventsRoot->activeSelf());
            EXPECT_FALSE(m_Panel->m_ContentRoot->activeSelf());
            // There is no card to inspect here, so the state listed for this case is not compared.
            continue;
        }
        ASSERT_NE(Card(), nullptr);
        EXPECT_EQ(Card()->currentState(), c.state) << c.level;
        EXPECT_EQ(Card()->m_LockMask->activeSelf(), c.state == State::Unavailable);
        EXPECT_EQ(Card()->m_SelectionButton->isEnabled(), c.state != State::Unavailable);
    }
}
}

namespace
{
// Gives the events a picture the local server can deliver. The name is read while the service is
// being configured, so changing m_Picture in a test body comes too late to affect the calendar.
class GameEventsPicturesTest : public GameEventsTest
{
protected:
    std::string PictureName() const override { return m_Picture; }
    std::string m_Picture = "cup";
};

TEST_F(GameEventsPicturesTest, TheCardsShowTheDownloadedPictures)
{
    Open();
    ksUIEvent* card = Card();
    ASSERT_NE(card, nullptr);
    const ksTDPremiumTournamentEvent* event = Utils::GetEvent("PT_Daily", card->eventId());
    ASSERT_NE(event, nullptr);
    ASSERT_NE(event->image(), nullptr);
    // The default icon stands in for a failed download, so a picture that merely exists is not
    // enough: it has to differ from the default and be the one on the card.
    EXPECT_NE(event->image(), ksGameData::premiumTournamentsDefaultEventIconMain());
    EXPECT_EQ(card->m_Wallpaper->mainTexture, event->image());
}

// The server answers 404 for names that start with "missing", so each download of an event picture
// fails.
class GameEventsMissingPicturesTest : public GameEventsPicturesTest
{
protected:
    std::string PictureName() const override { return "missing"; }
};

TEST_F(GameEventsMissingPicturesTest, ClearingTheScreenStopsItsDownloads)
{
    m_Panel->gameObject()->SetActive(true);
    // Waits until a download has really begun; clearing any earlier would have nothing to stop.
    ASSERT_TRUE(StepUntil([&] { return m_PictureRequests >= 1; }));
    m_Panel->Clear(); // as the menu does after a tournament reward, the screen still shown
    StepUntil([] { return false; }, 200);
    // One request was seen before clearing and one more may already have been on its way; any
    // further ones would come from a routine that kept running.
    EXPECT_LE(m_PictureRequests, 2) << "at most the one in flight";

    // Refreshed, the pictures that failed are tried again and the default one is shown.
    m_Panel->Refresh();
    ASSERT_TRUE(StepUntil([&] { return !m_Panel->isRefreshingData(); }));
    // With at most two requests before the refresh, a total of eight means at least six new ones,
    // so the earlier failures were not remembered as final. Once the attempts are used up, the
    // card still appears, with the default picture.
    EXPECT_GE(m_PictureRequests, 8);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->m_Wallpaper->mainTexture, ksGameData::premiumTournamentsDefaultEventIconMain());
}
}
