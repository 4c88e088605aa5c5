/*
 * Checks countdown timers on their own and in the registry that ticks them. A timer counts down
 * only while active, raises its event once on reaching zero, and then waits for a reset. The
 * registry ticks its timers each frame in scaled game time, and on return from the background
 * takes off the real seconds spent away. Handlers run in the middle of a tick, so they may rearm
 * their timer or change the registry while it is being walked.
 */
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/gamedata/timers/ksTimers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The handler keeps a reference to o_Expiries, so the caller's counter must live as long as the
// timer can still tick.
std::shared_ptr<ksTimer> Counted(const char* i_Id, float i_Duration, bool i_Active, int& o_Expiries)
{
    auto timer = std::make_shared<ksTimer>(i_Id, i_Duration, i_Active);
    timer->onExpiredEvent().Subscribe([&o_Expiries] { ++o_Expiries; });
    return timer;
}

class Timers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock no longer moves with the frames, so the time spent away is exactly what a test
        // sets by hand.
        m_Clock.SetFollowFrames(false);
        ApplicationPauseManager::InitializeMain();
        ksTimers::InitializeMain();
    }

    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
};
}

TEST(Timer, CountsDownExpiresOnceAndWaitsForReset)
{
    int expiries = 0;
    auto timer = Counted("t", 5.0f, true, expiries);
    // The step overshoots by 2 s, but the remaining time stops at 0, and the further tick does not
    // raise the event again.
    timer->Tick(7.0f);
    EXPECT_EQ(timer->current(), 0.0f);
    EXPECT_TRUE(timer->isExpired());
    timer->Tick(1.0f);
    EXPECT_EQ(expiries, 1);

    timer->SetIsActive(false);
    timer->Reset();
    EXPECT_FALSE(timer->isExpired());
    EXPECT_EQ(timer->current(), 5.0f);
    timer->Tick(1.0f);
    EXPECT_EQ(timer->current(), 5.0f); // inactive: no counting
    // A negative duration is stored as 0, both on reset and in the constructor.
    timer->Reset(-3.0f);
    EXPECT_EQ(timer->duration(), 0.0f);
    EXPECT_EQ(ksTimer("n", -2.0f, true).current(), 0.0f);
}

TEST(Timer, ZeroSecondsExpiresOnTheFirstTickOnlyWhenActive)
{
    int active = 0, inactive = 0;
    auto now = Counted("a", 0.0f, true, active);
    auto never = Counted("T_Tournament", 0.0f, false, inactive);
    // Even a step of 0 s runs the expiry check, so an active timer with no time left expires at
    // once.
    now->Tick(0.0f);
    never->Tick(10.0f);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(inactive, 0);
    EXPECT_FALSE(never->isExpired());
}

TEST(Timer, AHandlerSeesTheTimerExpiredAndMayRearmIt)
{
    auto timer = std::make_shared<ksTimer>("t", 2.0f, true);
    int calls = 0;
    timer->onExpiredEvent().Subscribe([&] {
        EXPECT_TRUE(timer->isExpired());
        // Only the first call rearms the timer. The expired state must be set before the handlers
        // run and not touched afterwards, or this reset would be lost and the second tick would
        // not expire.
        if (++calls == 1)
            timer->Reset();
    });
    timer->Tick(2.0f);
    EXPECT_FALSE(timer->isExpired());
    timer->Tick(2.0f);
    EXPECT_EQ(calls, 2);
}

TEST(Timer, ANegativeStepDoesNotLengthenTheWait)
{
    ksTimer timer("t", 10.0f, true);
    timer.Tick(4.0f);
    // The negative step is ignored: 10 - 4 leaves 6, and it stays 6 instead of growing to 36.
    timer.Tick(-30.0f);
    EXPECT_EQ(timer.current(), 6.0f);
    EXPECT_FALSE(timer.isExpired());
}

TEST_F(Timers, RegistryKeepsTheFirstTimerOfAnIdAndClearsEveryone)
{
    auto first = std::make_shared<ksTimer>("Ads_Scenario_Timer", 30.0f, true);
    EXPECT_TRUE(ksTimers::AddTimerMain(first));
    EXPECT_FALSE(ksTimers::AddTimerMain(std::make_shared<ksTimer>("Ads_Scenario_Timer", 1.0f, true)));
    EXPECT_FALSE(ksTimers::AddTimerMain(std::shared_ptr<ksTimer>()));
    EXPECT_EQ(ksTimers::GetTimerMain("Ads_Scenario_Timer"), first);
    EXPECT_EQ(ksTimers::GetTimerMain("ads_scenario_timer"), nullptr);

    int expiries = 0;
    first->onExpiredEvent().Subscribe([&] { ++expiries; });
    // Clearing does more than empty the list: each timer is also stopped, set to 0 s and stripped
    // of its handlers, which matters to code that still holds a pointer to one.
    ksTimers::ClearMain();
    EXPECT_EQ(ksTimers::GetTimerMain("Ads_Scenario_Timer"), nullptr);
    EXPECT_FALSE(first->isActive());
    first->SetIsActive(true);
    first->Tick(100.0f); // cleared to 0 s: it expires, but its old handlers are gone
    m_Engine.RunFrames(3, 1.0f);
    EXPECT_EQ(expiries, 0);
}

TEST_F(Timers, TicksInGameTimeEachFrameAndBySecondsAwayOnReturn)
{
    auto shortTimer = std::make_shared<ksTimer>("short", 60.0f, true);
    auto longTimer = std::make_shared<ksTimer>("long", 120.0f, true);
    ksTimers::AddTimerMain(shortTimer);
    ksTimers::AddTimerMain(longTimer);

    m_Engine.SetTimeScale(0.5f);
    // Four frames of 1 s at half speed make 2 s, so the long timer goes from 120 to 118.
    m_Engine.RunFrames(4, 1.0f); // scaled: 2 s of game time
    EXPECT_FLOAT_EQ(longTimer->current(), 118.0f);
    m_Engine.SetTimeScale(1.0f);

    m_Engine.SetApplicationPaused(true);
    // The 90 s away are taken off once on return: the long timer goes from 118 to 28, and the
    // short one, with 58 left, expires. The five frames run while paused add nothing.
    m_Clock.SetUtcNow(m_Clock.UtcNow().AddSeconds(90.0));
    m_Engine.RunFrames(5, 1.0f); // in the background nothing counts
    EXPECT_FLOAT_EQ(longTimer->current(), 118.0f);
    m_Engine.SetApplicationPaused(false);
    m_Engine.RunFrames(1, 0.0f);
    EXPECT_TRUE(shortTimer->isExpired());
    EXPECT_FLOAT_EQ(longTimer->current(), 28.0f);
}

TEST_F(Timers, AHandlerMayAddATimerOrEmptyTheRegistryDuringAPass)
{
    auto added = std::make_shared<ksTimer>("added", 1.0f, true);
    auto adder = std::make_shared<ksTimer>("adder", 1.0f, true);
    adder->onExpiredEvent().Subscribe([&] { ksTimers::AddTimerMain(added); });
    ksTimers::AddTimerMain(adder);
    // The pass has to cope with the list growing under it: the handler appends a timer, which is
    // then reached and gets the same 1 s step.
    ksTimers::Instance()->TickAll(1.0f);
    EXPECT_TRUE(added->isExpired()); // ticked later in the same pass

    ksTimers::ClearMain();
    auto clearer = std::make_shared<ksTimer>("clearer", 1.0f, true);
    auto after = std::make_shared<ksTimer>("after", 1.0f, true);
    clearer->onExpiredEvent().Subscribe([] { ksTimers::ClearMain(); });
    ksTimers::AddTimerMain(clearer);
    ksTimers::AddTimerMain(after);
    // The handler empties the list while it is being walked, so the pass must stop there. The
    // second timer would have expired on a 5 s step had it still been ticked.
    ksTimers::Instance()->TickAll(5.0f);
    EXPECT_FALSE(after->isExpired());
    EXPECT_EQ(ksTimers::Instance()->timerCount(), 0);
}
