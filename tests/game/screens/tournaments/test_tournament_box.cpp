/*
 * Tests the box that shows a player's premium tournament events: the registrations and the time
 * choose one of four layouts, and that layout shows timers, titles and the player's position. The
 * fixture loads a calendar as title data, signs a player in, sets the clock to 11:00 and builds
 * the box. A registered cloud function plays the back end for the rank and counts its calls. Tests
 * change registrations, clock or rank answer, call Setup so the box reads them again, then run
 * frames so that timers and requests move on.
 */
#include "engine/time/Clock.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/fixtures/ScreenFixtures.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"
#include "game/screens/tournaments/ksTournamentBoxBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using State = ksPnlPremiumTournamentInfo::UIState;
using Utils = Kestrune::PremiumTournamentUtils;

namespace
{
// Times of day on the date kConfig uses, so At(11) lies inside E1 and At(12, 58, 59) is 1 h 1 min
// 1 s before E2 and E3 start.
DateTime At(int i_Hour, int i_Minute = 0, int i_Second = 0) { return DateTime::FromCivil(2026, 5, 4, i_Hour, i_Minute, i_Second); }

// One tournament over a day (UTC): E0 done at 07:00, E1 10:00-12:00, E2 and E3 both from
// 14:00; the client's tolerance is 30 s.
constexpr const char* kConfig = R"({
  "client_config": {"time_tolerance": "30"},
  "tournaments": [
    {"tournament_id": "T1",
     "running_event": {"event_id": "E1", "event_name": "lbl_event_e1", "start_date": "2026-05-04T10:00:00Z", "end_date": "2026-05-04T12:00:00Z", "opened": "true",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]},
     "next_event": {"event_id": "E2", "event_name": "lbl_event_e2", "start_date": "2026-05-04T14:00:00Z", "end_date": "2026-05-04T16:00:00Z", "opened": "true",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]},
     "future_event": {"event_id": "E3", "event_name": "lbl_event_e3", "start_date": "2026-05-04T14:00:00Z", "end_date": "2026-05-04T15:00:00Z",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]},
     "last_completed_events": [{"event_id": "E0", "event_name": "lbl_event_e0", "start_date": "2026-05-04T06:00:00Z", "end_date": "2026-05-04T07:00:00Z",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]}]}]})";

// The box over that calendar; the back end's rank answer is the test's.
class TournamentBoxTest : public ClientServiceFixture
{
protected:
    void RegisterFunctions(CloudFunctionRegistry& o_Registry) override
    {
        // The base fixture's functions are registered first, and the rank function is added to
        // them.
        ClientServiceFixture::RegisterFunctions(o_Registry);
        // Answers from the test's fields, with both numbers sent as strings. The position is
        // zero-based: 4 is shown as "# 5".
        o_Registry.Register("PremiumTournament_GetUserRank", [this](CloudContext&, const nlohmann::json& i_Parameters) -> nlohmann::json {
            // Counted before the failure is thrown, so m_RankCalls includes the calls that fail.
            ++m_RankCalls;
            m_LastRankParameters = i_Parameters.dump();
            if (m_RankFails)
                throw std::runtime_error("no rank today");
            return {{"player_position", std::to_string(m_Position.load())}, {"player_count", std::to_string(m_Count.load())}};
        });
    }

    void SetUp() override
    {
        ClientServiceFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function. Without this check the code
        // below would go on with services that may not have been set up.
        if (HasFatalFailure())
            return;
        TextManager::AddSupportedLanguageMain(
            "en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                      {"lbl_event_starting", "Starting"}, {"lbl_event_ending", "Ending"}, {"lbl_event_e0", "Winter Cup"}, {"lbl_event_e1", "Spring Cup"}, {"lbl_event_e2", "Summer Cup"},
                      {"lbl_tr_d", "d"}, {"lbl_tr_h", "h"}, {"lbl_tr_m", "m"}, {"lbl_tr_s", "s"},
                      {"lbl_position_outof_01", "out of"}, {"lbl_position_outof_02", "players"}}));
        // The calendar is loaded before the sign-in and before the box is built, so both find the
        // events in place.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData({PlayFabEntry("PremiumTournamentsConfig", kConfig)}));
        SignInNewPlayer("tournament-box-player");
        // 11:00 is inside E1, after the end of E0 and before the common start of E2 and E3. The
        // layout tests rely on this.
        m_Clock.SetUtcNow(At(11));
        m_Box = ksTournamentBoxBuilder::BuildPremiumTournamentInfo();
        m_Box->gameObject()->SetActive(true);
        m_Box->SetContentVisible(true);
    }

    // Stores a registration in league L1 of T1. The order of the calls matters: among events with
    // equal starts, the first one stored is shown.
    static void Register(const char* i_Event) { Utils::AddRegistration("T1", i_Event, "L1"); }
    // Moves engine time without waiting in real time. Use Wait or StepUntil when an answer of the
    // rank function is needed.
    void Frames(int i_Count, float i_Step = 0.1f) { m_Engine.RunFrames(i_Count, i_Step); }
    // Frames with a little wall time each, for the loopback answers.
    void Wait(float i_Seconds)
    {
        // Each turn is 0.05 s for the engine and at least 2 ms of real time. Wait(3) is thus about
        // 60 frames, with some 120 ms for the answers to arrive.
        for (float t = 0; t < i_Seconds; t += 0.05f)
        {
            m_Engine.Step(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The layout for a running event with no later registration. The reference is set whether or
    // not that layout is the one shown, so a test that needs it shown checks currentState as well.
    ksUIPTYesActiveNoRegistrationLayout* Running() const { return m_Box->m_YesActiveNoRegistration_Layout.Get(); }

    ksPnlPremiumTournamentInfo* m_Box = nullptr;
    std::atomic<int> m_RankCalls{0};
    std::atomic<bool> m_RankFails{false};
    std::atomic<int> m_Position{0};
    std::atomic<int> m_Count{0};
    // Not atomic like the fields above, so it is read after StepUntil has seen the answer to the
    // request that wrote it.
    std::string m_LastRankParameters;
};

TEST_F(TournamentBoxTest, TheRegistrationsChooseTheLayout)
{
    struct Case
    {
        std::vector<const char*> registered;
        State state;
        std::string active, succeeding;
    };
    // At 11:00 E1 is running, so it becomes the active event, while E2 or E3 can only be the
    // succeeding one. In the last case E3 and E2 both start at 14:00 and E3 was stored first, so
    // E3 is taken although E2 comes first in the calendar.
    const std::vector<Case> cases = {
        {{}, State::NoActiveNoRegistration, "", ""},
        {{"E9"}, State::NoActiveNoRegistration, "", ""}, // not in the catalogue
        {{"E2"}, State::NoActiveYesRegistration, "", "E2"},
        {{"E1"}, State::YesActiveNoRegistration, "E1", ""},
        {{"E3", "E1", "E2"}, State::YesActiveYesRegistration, "E1", "E3"}, // equal starts: the first stored wins
    };
    for (const Case& c : cases)
    {
        // One box serves all the cases. The registrations of the previous case have to go first,
        // and Setup must then replace the earlier layout and not add to it.
        ksPlayFabManager::playerDataMain()->premiumTournamentData().registrations().Clear();
        for (const char* event : c.registered)
            Register(event);
        m_Box->Setup();
        EXPECT_EQ(m_Box->currentState(), c.state) << c.registered.size();
        EXPECT_EQ(m_Box->currentActiveEventId(), c.active);
        EXPECT_EQ(m_Box->currentSucceedingEventId(), c.succeeding);
        // Fatal, because the next line goes through this pointer.
        ASSERT_NE(m_Box->activeLayout(), nullptr);
        EXPECT_TRUE(m_Box->activeLayout()->gameObject()->activeSelf());
        int shown = 0;
        // The layouts have different types, so the casts give the list a common one. Counting the
        // active ones catches a layout left on from an earlier case, which the check of
        // activeLayout alone would miss.
        for (ksUIPremiumTournamentLayout* layout : {static_cast<ksUIPremiumTournamentLayout*>(m_Box->m_NoActiveNoRegistration_Layout.Get()),
                                                    static_cast<ksUIPremiumTournamentLayout*>(m_Box->m_NoActiveYesRegistration_Layout.Get()),
                                                    static_cast<ksUIPremiumTournamentLayout*>(m_Box->m_YesActiveNoRegistration_Layout.Get()),
                                                    static_cast<ksUIPremiumTournamentLayout*>(m_Box->m_YesActiveYesRegistration_Layout.Get())})
            shown += layout->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(TournamentBoxTest, AnEndedEventStillShowsAsRunningWithTheEndingLabel)
{
    // E0 ended at 07:00, four hours before the test's time, and comes from last_completed_events.
    // Its registration still selects the running layout.
    Utils::AddRegistration("T1", "E0", "L1");
    m_Box->Setup();
    EXPECT_EQ(m_Box->currentState(), State::YesActiveNoRegistration);
    // The timer text is read after a frame has been run, here and in the countdown test.
    Frames(1);
    EXPECT_EQ(Running()->m_ActiveEventTimer->text(), "Ending");
    EXPECT_EQ(Running()->m_ActiveEventTitle->text(), "Winter Cup");
}

TEST_F(TournamentBoxTest, TheNextEventCountsDownAndAsksForARefreshOnceItHasStarted)
{
    Register("E2");
    Register("E3");
    int refreshes = 0;
    // Stands in for the screen that owns the box: on a request it clears the box, sets it up again
    // and drops the rank. Since this Setup finds E2 started, the box leaves the waiting layout and
    // the request is not repeated.
    m_Box->refreshRequestedEvent().Subscribe([&] {
        ++refreshes;
        m_Box->Clear();
        m_Box->Setup();
        m_Box->InvalidateCurrentEventRankData();
    });
    // Stops the frames from moving the UTC time, so the countdown texts can be compared to the
    // second.
    m_Clock.SetFollowFrames(false);
    // From 12:58:59 to 14:00:00 is 1 h 1 min 1 s, the same for both events because they start
    // together.
    m_Clock.SetUtcNow(At(12, 58, 59));
    m_Box->Setup();
    auto* layout = m_Box->m_NoActiveYesRegistration_Layout.Get();
    Frames(1);
    EXPECT_FALSE(layout->m_SingleButtonView->gameObject()->activeSelf());
    EXPECT_TRUE(layout->m_DoubleButtonView->gameObject()->activeSelf());
    // The timer view needs a second event still to come, here E3. With E2 alone the double-button
    // view shows its no-timer view instead.
    EXPECT_TRUE(layout->m_DoubleButtonView->m_Timer_View->activeSelf());
    EXPECT_EQ(layout->m_DoubleButtonView->m_NextEventTitle->text(), "Summer Cup");
    EXPECT_EQ(layout->m_DoubleButtonView->m_NextEventTimer->text(), "1h 1m 1s");
    EXPECT_EQ(layout->m_DoubleButtonView->m_FutureEventTimer->text(), "1h 1m 1s");
    // Ten seconds past the start is within the 30 s tolerance of kConfig: the label changes at
    // once but no refresh is asked for yet.
    m_Clock.SetUtcNow(At(14, 0, 10));
    Frames(1);
    EXPECT_EQ(layout->m_DoubleButtonView->m_NextEventTimer->text(), "Starting");
    EXPECT_EQ(refreshes, 0) << "not before the start plus the tolerance";
    // Exactly the start plus the tolerance, so the limit itself already counts. Three frames are
    // run to see that one request is made and not one per frame.
    m_Clock.SetUtcNow(At(14, 0, 30));
    Frames(3);
    EXPECT_EQ(refreshes, 1);
    // Both have started now; the first stored of the two equal starts is the one shown.
    EXPECT_EQ(m_Box->currentState(), State::YesActiveNoRegistration);
    EXPECT_EQ(m_Box->currentActiveEventId(), "E2");
    // E3 has started too, so it no longer counts as an event to come and this id stays empty.
    EXPECT_EQ(m_Box->currentSucceedingEventId(), "");
}

TEST_F(TournamentBoxTest, ARefreshThatKeepsTheSameNextEventIsAskedNoMoreThanEveryTwoSeconds)
{
    Register("E2");
    m_Box->Setup();
    auto* layout = m_Box->m_NoActiveYesRegistration_Layout.Get();
    // A flow whose set-up keeps showing the started event as the next one re-arms the notice.
    int refreshes = 0;
    // Setting the same started event again from inside the handler lets the layout ask once more,
    // which leaves the time limit as the thing that holds the requests back.
    m_Box->refreshRequestedEvent().Subscribe([&] {
        ++refreshes;
        layout->SetNextEventData("T1", "E2", "L1");
    });
    m_Clock.SetFollowFrames(false);
    m_Clock.SetUtcNow(At(14, 1));
    // Fifty frames of 0.1 s. Requests two seconds apart fit two or three times into them,
    // depending on when the first falls. The UTC time stands still, so the spacing has to come
    // from frame time.
    Frames(50); // 5 s
    EXPECT_GE(refreshes, 2);
    EXPECT_LE(refreshes, 3);
}

TEST_F(TournamentBoxTest, WithoutAFutureEventTheNoTimerViewShows)
{
    Register("E2");
    // No frame is run: Setup itself has to choose between the two views.
    m_Box->Setup();
    EXPECT_FALSE(m_Box->m_NoActiveYesRegistration_Layout->m_DoubleButtonView->m_Timer_View->activeSelf());
    EXPECT_TRUE(m_Box->m_NoActiveYesRegistration_Layout->m_DoubleButtonView->m_NoTimer_View->activeSelf());
}

TEST_F(TournamentBoxTest, ThePositionIsAskedOnceAndShownOneBased)
{
    Register("E1");
    m_Box->Setup();
    // Until the first answer arrives the loading indicator takes the place of the position.
    EXPECT_TRUE(Running()->m_ActiveEventPositionLoading_Root->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Running()->positionDataValid(); }));
    EXPECT_EQ(Running()->m_ActiveEventPosition->text(), "# 1");
    // The function answered with a count of 0 here, yet the text names 1 competitor, so the player
    // is counted at least.
    EXPECT_EQ(Running()->m_ActiveEventCompetitors->text(), "out of 1 players.");
    EXPECT_TRUE(Running()->m_ActiveEventPosition_Root->activeSelf());
    EXPECT_FALSE(Running()->m_ActiveEventPositionLoading_Root->activeSelf());
    EXPECT_EQ(nlohmann::json::parse(m_LastRankParameters).value("premiumTournamentEventId", ""), "E1");
    // Setting the box up again keeps the position; invalidating it asks again.
    m_Position = 4;
    m_Count = 30;
    m_Box->Setup();
    // Longer than the two-second limit on requests, so a repeated request would have gone out by
    // now and raised the count.
    Wait(3);
    EXPECT_EQ(m_RankCalls, 1);
    // This has to make positionDataValid false at once. Otherwise StepUntil would return on the
    // old answer, with one call counted and "# 1" still shown.
    m_Box->InvalidateCurrentEventRankData();
    ASSERT_TRUE(StepUntil([&] { return Running()->positionDataValid(); }));
    EXPECT_EQ(m_RankCalls, 2);
    EXPECT_EQ(Running()->m_ActiveEventPosition->text(), "# 5");
    EXPECT_EQ(Running()->m_ActiveEventCompetitors->text(), "out of 30 players.");
}

TEST_F(TournamentBoxTest, AFailingRankIsAskedAgainOnlyEveryTwoSecondsHoweverTheBoxIsPoked)
{
    m_RankFails = true;
    Register("E1");
    m_Box->Setup();
    // With at least two seconds between calls, 5.1 s has room for three, for example at 0, 2 and 4
    // s.
    Wait(5.1f);
    const int calls = m_RankCalls;
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 3) << "one call per two seconds at most";
    // Hiding and showing, setting up and invalidating, each frame: still one call per 2 s.
    for (int i = 0; i < 40; ++i)
    {
        // Forty rounds of 0.1 s make 4 s, in which three more calls fit at most. The time of the
        // last request must therefore survive hiding, Clear, Setup and the invalidation; if one of
        // them reset it, nearly each round would send a call.
        m_Box->gameObject()->SetActive(false);
        m_Box->gameObject()->SetActive(true);
        m_Box->Clear();
        m_Box->Setup();
        m_Box->InvalidateCurrentEventRankData();
        Wait(0.1f);
    }
    EXPECT_LE(m_RankCalls - calls, 3);
    EXPECT_TRUE(Running()->m_ActiveEventPositionLoading_Root->activeSelf());
    // A failure is not final: once the function answers again, the box gets its position with no
    // further call from the test.
    m_RankFails = false;
    ASSERT_TRUE(StepUntil([&] { return Running()->positionDataValid(); }));
}

TEST_F(TournamentBoxTest, EachLayoutEventIsForwardedOnceHoweverOftenTheBoxIsShown)
{
    int rankings = 0, nextEvents = 0;
    m_Box->onEventRankingSelectedEvent().Subscribe([&] { ++rankings; });
    m_Box->onNextEventsSelectedEvent().Subscribe([&] { ++nextEvents; });
    // The box is shown several times before the first click. If showing it added handlers without
    // hiding it removing them, the counts below would be higher.
    for (int i = 0; i < 3; ++i)
    {
        m_Box->gameObject()->SetActive(false);
        m_Box->gameObject()->SetActive(true);
    }
    m_Box->Setup();
    m_Box->m_NoActiveNoRegistration_Layout->m_NextEvents_Button->OnClick();
    Register("E1");
    m_Box->Setup();
    Running()->m_EventRanking_Button->OnClick();
    // The second of the two expected next-events clicks. The first came from the layout without
    // registrations, so both layouts forward to the same event of the box.
    Running()->m_NextEvents_Button->OnClick();
    EXPECT_EQ(rankings, 1);
    EXPECT_EQ(nextEvents, 2);
    // Hiding the box has to cut the forwarding, so a click raised on the layout's button adds
    // nothing.
    m_Box->gameObject()->SetActive(false);
    Running()->m_EventRanking_Button->OnClick();
    EXPECT_EQ(rankings, 1);
}
}
