/*
 * Follows a tournament registration past the end of its event: the menu notices the end on a
 * frame, asks the service once, shows the prize popup and books the prize when the player
 * collects. The tests steer this by moving the shared clock and, in one fixture, by queueing the
 * service's answers, and they watch it through the check counter, the menu's checking flag and the
 * player's mirrored data. The last part covers the phone notifications planned for registered
 * events, where the ids kept in the settings tie a registration's slot to its plan.
 */
#include "game/menu/tournaments/TournamentServiceFixture.h"

#include "engine/time/Clock.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "platform/gameservices/GameServicesPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using State = ksMainMenuFSMState;
using Kestrune::PremiumTournamentUtils;

// Registered for next week's event, with a win in it and rivals around: the player stands
// 2nd of 13 when the event ends, in the paid places. The menu shows the home screen.
class TournamentCompletion : public TournamentServiceFixture
{
protected:
    // The order matters: the event is registered for while it is still ahead, the match is played
    // inside it, and the menu opens last, with the event still running, so that no check is due
    // before a test calls EndTheEvent().
    void SetUp() override
    {
        TournamentServiceFixture::SetUp();
        // A failed ASSERT in the base SetUp() leaves just that function, so the failure has to be
        // looked up here before its results are used.
        if (HasFatalFailure())
            return;
        // Id and dates are copied before the clock moves, because nextEvent() need not name the
        // same event afterwards.
        m_EventId = NextEvent().id();
        m_End = Ms(NextEvent().endDate());
        const int64_t start = Ms(NextEvent().startDate());
        Register(m_EventId);
        if (HasFatalFailure())
            return;
        // One hour into the event: 3600 * 1000 ms after its start, so the win counts for it.
        SetTime(start + 3600 * kSecond);
        PlayAWin();
        const nlohmann::json standing = Call("GetStatisticLeaderboard", {{"statisticName", Statistic(m_EventId)}, {"maxResultCount", "1"}, {"startPosition", "0"}});
        const int points = std::stoi(standing.value("player_stat_value", "0"));
        ASSERT_GT(points, 0) << standing.dump();
        // One rival ahead, eleven behind.
        ASSERT_EQ(Call("TestSeedLeague", {{"statistic", Statistic(m_EventId)}, {"count", "1"}, {"best", std::to_string(points + 100)}, {"step", "1"}}), "ok");
        // Rival i gets points - 1 - i, so with 50 points the eleven hold 49 down to 39. With the
        // player and the one rival ahead that makes the 13 competitors.
        ASSERT_EQ(Call("TestSeedLeague", {{"statistic", Statistic(m_EventId)}, {"count", "11"}, {"best", std::to_string(points - 1)}, {"step", "1"}}), "ok");
        // Taken after the match, so that whatever the win paid stays out of the differences the
        // tests check.
        m_CoinsBefore = Balance("01");
        m_BucksBefore = Balance("02");
        OpenMenu();
        ASSERT_EQ(state(), State::MainMenu);
    }

    // The event is over (with the catalogue's tolerance of 5 s) on both clocks.
    void EndTheEvent() { SetTime(m_End + 6 * kSecond); }

    std::string m_EventId;
    // In Unix milliseconds, the unit SetTime() takes.
    int64_t m_End = 0;
    int32_t m_CoinsBefore = 0;
    int32_t m_BucksBefore = 0;
};

TEST_F(TournamentCompletion, TheEndOfTheEventPaysTheBandAndShowsTheResultOnce)
{
    // The registration is already there during these frames, so a check started by the
    // registration alone would show up in the counter.
    Frames(30);
    EXPECT_EQ(m_Checks, 0) << "nothing to check while the event runs";
    ASSERT_EQ(Registrations().registrationCount(), 1);

    EndTheEvent();
    // One frame is enough for the menu to notice the end and raise its flag. The answer comes from
    // the service's threads, which is why the popup is waited for instead of being counted in
    // frames.
    Frame();
    EXPECT_TRUE(menu()->m_CheckingPremiumTournament);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(Wait([this] { return RewardShown(); }));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(m_Checks, 1);

    // The registration is gone from the mirror at once, the event recorded with its outcome.
    EXPECT_EQ(Registrations().registrationCount(), 0);
    ASSERT_EQ(Completed().completedEventCount(), 1);
    const ksPDPremiumTournamentCompletedEvent& done = *Completed().GetCompletedEvent(0);
    EXPECT_EQ(done.tournamentId(), kTournament);
    EXPECT_EQ(done.eventId(), m_EventId);
    EXPECT_EQ(done.leagueId(), kLeague);
    EXPECT_GT(done.rewardCoins(), 0);

    // The prize layout: the event's name, the place among the 13 registered competitors, the amounts.
    ksPnlPremiumTournamentReward& panel = *RewardPanel();
    EXPECT_TRUE(panel.m_RewardLayout->activeSelf());
    EXPECT_EQ(panel.m_Title->text(), TextManager::GetLocalizedTextMain("lbl_pt_event_weekly"));
    // playerPosition() counts from zero, so 2nd place is stored as 1 and printed as "# 2".
    EXPECT_EQ(panel.m_Reward_Row2_Label->text(), TextManager::GetLocalizedTextMain("lbl_event_result_text_02") + " # " +
                                                     std::to_string(done.playerPosition() + 1) + " " +
                                                     TextManager::GetLocalizedTextMain("lbl_position_outof_01") + " 13.");
    EXPECT_EQ(panel.m_Reward_Coins->text(), "+" + std::to_string(done.rewardCoins()));
    EXPECT_EQ(panel.m_Reward_Bucks->text(), "+" + std::to_string(done.rewardBucks()));
    // Nothing is mirrored until the player collects.
    EXPECT_EQ(Balance("01"), m_CoinsBefore);
    // The flag outlasts the answer and stays up while the popup is open; collecting is what ends
    // the check.
    EXPECT_TRUE(menu()->m_CheckingPremiumTournament);

    panel.m_Button->onClick.Raise();
    Frame();
    EXPECT_FALSE(RewardShown());
    EXPECT_FALSE(menu()->m_CheckingPremiumTournament);
    EXPECT_EQ(Balance("01"), m_CoinsBefore + done.rewardCoins());
    EXPECT_EQ(Balance("02"), m_BucksBefore + done.rewardBucks());
    EXPECT_EQ(Local(), Remote()) << "the mirror holds what the service paid, once";

    // The clock still stands past the end, so a registration left behind would start another check
    // within these frames.
    Frames(120);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(m_Checks, 1);
    EXPECT_EQ(Completed().completedEventCount(), 1);
}

TEST_F(TournamentCompletion, ALostSessionOffersOnlyARestartAndTheCheckStaysMarked)
{
    // The credentials go before the event ends, so the check finds no session from its first
    // frame. The call never reaches the service's function, which is why the counter stays at 0
    // below.
    BackendClient::ForgetAllCredentials();
    EndTheEvent();
    ASSERT_TRUE(Wait([this] { return DialogShown(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_notauthenticated_title"));
    EXPECT_FALSE(LoadingShown());
    Frames(60);
    EXPECT_TRUE(menu()->m_CheckingPremiumTournament) << "until the session restarts";
    EXPECT_EQ(m_Checks, 0);
    // The registration survives, so the ended event can still be settled later.
    EXPECT_EQ(Registrations().registrationCount(), 1);
}

// The service answers the check the test's way.
class TournamentCompletionAnswers : public TournamentCompletion
{
protected:
    // Takes the queued answers in order and falls back to the real function once the queue is
    // empty. The caller raises m_Checks before it gets here, so a check that throws is counted
    // too.
    nlohmann::json AnswerCheck(CloudContext& i_Context, const nlohmann::json& i_Parameters, const CloudFunction& i_Real) override
    {
        if (m_Answers.empty())
            return i_Real(i_Context, i_Parameters);
        // Copied out first, because the erase destroys the element at the front.
        nlohmann::json answer = m_Answers.front();
        m_Answers.erase(m_Answers.begin());
        if (answer.is_string() && answer == "fail")
            throw std::runtime_error("the tournament store is busy");
        return answer;
    }
    // Written before the end only, read by the service afterwards.
    std::vector<nlohmann::json> m_Answers;
};

// Neither answer pays anything, yet the registration has to go: the event stays over on the clock,
// and a registration that remained would be checked again and again.
TEST_F(TournamentCompletionAnswers, AnAnswerThatSettlesNothingHereStillEndsTheCheckForThatRegistration)
{
    struct Case
    {
        const char* what;
        nlohmann::json answer;
    };
    const Case cases[] = {
        // The service knows of no ended registration: the mirror's one is stale.
        {"nothing completed", {{"code", "no_completed_event"}}},
        // The event left the service's calendar: recorded and dropped, nothing paid.
        {"not registered", {{"code", "not_registered_completed_event"}, {"tournament_id", kTournament}, {"event_id", m_EventId},
                            {"league_id", kLeague}, {"reward_coins", "0"}, {"reward_bucks", "0"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Counter and queue are set before the registration is added back. In the second round the
        // clock already stands past the end, so the next frame may start the check.
        m_Checks = 0;
        m_Answers = {c.answer};
        if (Registrations().registrationCount() == 0)
            PremiumTournamentUtils::AddRegistration(kTournament, m_EventId, kLeague);
        EndTheEvent();
        // Both conditions are needed. The flag is still down before the first frame, so alone it
        // would pass at once, and the counter rises on the service's side before the menu has
        // handled the answer.
        ASSERT_TRUE(Wait([this] { return m_Checks == 1 && !menu()->m_CheckingPremiumTournament; }));
        Frames(120);
        EXPECT_EQ(m_Checks, 1) << "no check again on the following frames";
        EXPECT_EQ(Registrations().registrationCount(), 0);
        EXPECT_FALSE(RewardShown());
        EXPECT_FALSE(LoadingShown());
        EXPECT_EQ(Balance("01"), m_CoinsBefore);
    }
    // Both rounds leave an entry among the completed events, even the first, whose answer names no
    // event.
    ASSERT_EQ(Completed().completedEventCount(), 2);
    EXPECT_EQ(Completed().GetCompletedEvent(1)->eventId(), m_EventId);
}

TEST_F(TournamentCompletionAnswers, AZeroPrizeKeepsThePrizeLayoutAndBooksNothing)
{
    // A league the catalogue does not know counts no competitors: the popup says "out of 1".
    m_Answers = {{{"code", "event_completed_reward"}, {"tournament_id", kTournament}, {"event_id", m_EventId}, {"league_id", "Nowhere"},
                  {"zone_id", "Top"}, {"player_position", "0"}, {"player_count", "1"}, {"reward_coins", "0"}, {"reward_bucks", "0"}}};
    EndTheEvent();
    ASSERT_TRUE(Wait([this] { return RewardShown(); }));
    EXPECT_TRUE(RewardPanel()->m_RewardLayout->activeSelf());
    EXPECT_EQ(RewardPanel()->m_Reward_Coins->text(), "+0");
    EXPECT_EQ(RewardPanel()->m_Reward_Bucks->text(), "+0");
    // The answer's position "0" is first place and is printed as "# 1".
    EXPECT_EQ(RewardPanel()->m_Reward_Row2_Label->text(), TextManager::GetLocalizedTextMain("lbl_event_result_text_02") + " # 1 " +
                                                             TextManager::GetLocalizedTextMain("lbl_position_outof_01") + " 1.");
    // The answer names the league "Nowhere" while the registration was made for kLeague; it is
    // dropped all the same.
    EXPECT_EQ(Registrations().registrationCount(), 0);
    // A prize of zero still has to be collected, since the button is what brings the checking flag
    // down.
    RewardPanel()->m_Button->onClick.Raise();
    Frame();
    EXPECT_FALSE(menu()->m_CheckingPremiumTournament);
    EXPECT_EQ(Balance("01"), m_CoinsBefore);
    EXPECT_EQ(Balance("02"), m_BucksBefore);
}

TEST_F(TournamentCompletionAnswers, AFailedCheckOffersARetryAndKeepsTheRegistrationUntilItSucceeds)
{
    // Call 1 throws, call 2 returns a bare string where the menu expects an object with a code,
    // and call 3 finds the queue empty and gets the real answer.
    m_Answers = {"fail", nlohmann::json("null")};
    EndTheEvent();
    ASSERT_TRUE(Wait([this] { return DialogShown(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_tournament_check_error_title"));
    // Without a close button the player cannot dismiss the error and leave the ended event
    // unsettled.
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Registrations().registrationCount(), 1);
    Frames(30);
    EXPECT_EQ(m_Checks, 1) << "the check stays running while the dialog is open";
    EXPECT_TRUE(menu()->m_CheckingPremiumTournament);

    // An answer of no shape fails the same way.
    PressDialog(0);
    Frame();
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(Wait([this] { return DialogShown(); }));
    // A count of 2 shows that this dialog belongs to the second answer and is not the first one
    // still open.
    EXPECT_EQ(m_Checks, 2);
    EXPECT_EQ(Registrations().registrationCount(), 1);

    // The third call is the service's own: the prize.
    PressDialog(0);
    ASSERT_TRUE(Wait([this] { return RewardShown(); }));
    EXPECT_EQ(m_Checks, 3);
    EXPECT_EQ(Registrations().registrationCount(), 0);
    RewardPanel()->m_Button->onClick.Raise();
    Frame();
    // Two failed attempts came before the paid one, so equal balances also show that the retries
    // booked nothing extra.
    EXPECT_EQ(Local(), Remote());
}

// The notifications of the registered events, on the phone's notification stand-in.
class TournamentNotifications : public TournamentServiceFixture
{
protected:
    void SetUp() override
    {
        TournamentServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The platform object is shared by the tests, so old plans are cleared before the menu
        // opens and adds its own. Notifications are enabled before that too, since the menu plans
        // one as it starts.
        GameServicesPlatform::Get().Reset();
        MobileGameServices::InitializeMain();
        ksNotificationUtils::SetNotificationEnabled(true);
        OpenMenu();
    }
    void TearDown() override
    {
        GameServicesPlatform::Get().Reset();
        TournamentServiceFixture::TearDown();
    }

    // Gives 0 for a key that was never written, so 0 reads as "no notification in this slot".
    static int32_t Stored(const std::string& i_Key)
    {
        int32_t id = 0;
        return GameSettings::TryGetIntMain(i_Key, id) ? id : 0;
    }
    // The pointer leads into the platform's own collection, so use it before the plans change
    // again. Null means that nothing is planned under the id.
    static const GameServicesPlatform::Notification* Planned(int32_t i_Id)
    {
        const auto& all = GameServicesPlatform::Get().notifications();
        const auto found = all.find(i_Id);
        return found == all.end() ? nullptr : &found->second;
    }
};

TEST_F(TournamentNotifications, EachOfTheFirstTenRegistrationsGetsItsStartOrItsEndAndOlderPlansAreCancelled)
{
    const ksTDPremiumTournament& weekly = *PremiumTournamentUtils::GetTournament(kTournament);
    // Index: 0 running, 1 next, 2 ended, 3 unknown event, 4..9 next again, 10 and 11 past the ten slots.
    PremiumTournamentUtils::AddRegistration(kTournament, weekly.runningEvent().id(), kLeague);
    PremiumTournamentUtils::AddRegistration(kTournament, weekly.nextEvent().id(), kLeague);
    PremiumTournamentUtils::AddRegistration(kTournament, weekly.GetLastCompletedEvent(0)->id(), kLeague);
    PremiumTournamentUtils::AddRegistration(kTournament, "W1999_01", kLeague);
    // Adds eight equal registrations, indexes 4 to 11. Duplicates are kept as separate entries,
    // which is what fills the ten slots and runs past them.
    for (int i = 4; i < 12; ++i)
        PremiumTournamentUtils::AddRegistration(kTournament, weekly.nextEvent().id(), kLeague);
    const int old = GameServicesPlatform::Get().ScheduleNotification("old", "old", Clock::LocalNow(), "channel_id");
    // The old plan is filed under slot 2, whose event has ended and gets no new plan. Its removal
    // therefore shows that cancelling does not depend on a replacement.
    GameSettings::SetIntMain(ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(2), old);

    // The menu planned its free-coin notification when it started.
    const size_t before = GameServicesPlatform::Get().notifications().size();
    bool called = false;
    menu()->SchedulePremiumTournamentNotifications([&] { called = true; });
    EXPECT_TRUE(called) << "at once, not after the phone's answers";
    // The phone's answers come in after the call has returned, so the stored ids are read some
    // frames later.
    Frames(3);

    EXPECT_EQ(Planned(old), nullptr) << "the plan before is cancelled";
    const DateTime now = Clock::LocalNow();
    const GameServicesPlatform::Notification* end = Planned(Stored(ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(0)));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->title, TextManager::GetLocalizedTextMain("title_notification_premiumtournament_end"));
    // The notification fires 5 seconds after the end: with 3600 seconds left it is due in 3605.
    // The tolerance of 1 second absorbs the time that passes between planning and reading the
    // clock.
    EXPECT_NEAR((end->fireTimeLocal - now).TotalSeconds(), PremiumTournamentUtils::GetSecondsToEnd(&weekly.runningEvent()) + 5, 1.0);
    EXPECT_EQ(Stored(ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(0)), 0) << "started: its end only";
    // Samples slot 1, then the first and the last of the repeated registrations; 9 is the last of
    // the ten slots.
    for (int i : {1, 4, 9})
    {
        const GameServicesPlatform::Notification* start = Planned(Stored(ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(i)));
        ASSERT_NE(start, nullptr) << i;
        EXPECT_EQ(start->title, TextManager::GetLocalizedTextMain("title_notification_premiumtournament_start"));
        EXPECT_NEAR((start->fireTimeLocal - now).TotalSeconds(), PremiumTournamentUtils::GetSecondsToStart(&weekly.nextEvent()) + 5, 1.0);
        EXPECT_EQ(Stored(ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(i)), 0) << i;
    }
    // The ended and the unknown event get neither notification, and the old id written for slot 2
    // has been cleared as well.
    for (int i : {2, 3})
    {
        EXPECT_EQ(Stored(ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(i)), 0) << i;
        EXPECT_EQ(Stored(ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(i)), 0) << i;
    }
    // The old plan is part of the count before, hence the minus 1. If the menu had planned one
    // notification, before is 2 and the result is 2 - 1 + 8 = 9.
    EXPECT_EQ(GameServicesPlatform::Get().notifications().size(), before - 1 + 8) << "1 end and 7 starts; none for 10 and 11";

    // Refused notifications leave the plans as they are.
    ksNotificationUtils::SetNotificationEnabled(false);
    called = false;
    menu()->SchedulePremiumTournamentNotifications([&] { called = true; });
    Frames(3);
    // The callback has to run on this path as well, or a caller waiting for it would hang.
    EXPECT_TRUE(called);
    // Had the call cancelled the plans without making new ones, the count would have dropped by 8.
    EXPECT_EQ(GameServicesPlatform::Get().notifications().size(), before - 1 + 8);
}
}
