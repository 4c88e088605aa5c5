#include "engine/core/Engine.h"
#include "engine/time/FrameTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The frame loop over a clock the test moves: each frame's work takes i_Work seconds of real
// time, and the timer's sleeps move the clock by what they were asked (plus an overshoot).
class FrameLoop : public ::testing::Test
{
protected:
    void SetUp() override { clock.SetFollowFrames(false); }

    FrameTimer MakeTimer(bool i_Paced = true, double i_Overshoot = 0.0)
    {
        return FrameTimer(clock, i_Paced, [this, i_Overshoot](double i_Seconds) {
            sleeps.push_back(i_Seconds);
            clock.Advance(i_Seconds + i_Overshoot);
        });
    }
    // Runs frames until the clock has moved i_RealSeconds; the number of frames run.
    int RunFor(FrameTimer& io_Timer, double i_RealSeconds, double i_Work, double i_Interval)
    {
        const double start = clock.RealtimeSeconds();
        int frames = 0;
        while (clock.RealtimeSeconds() - start < i_RealSeconds)
        {
            engine.Step(io_Timer.NextDelta(i_Interval));
            clock.Advance(i_Work);
            ++frames;
        }
        return frames;
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::vector<double> sleeps;
};
}

TEST_F(FrameLoop, GameTimeKeepsTheRealClocksPaceAtAnyFrameRate)
{
    struct Case
    {
        const char* what;
        double work;     // real seconds a frame takes
        double interval; // what the loop is asked to keep
    };
    for (const Case& c : {Case{"a slow machine at 20 frames a second", 0.05, 1.0 / 60.0},
                          Case{"a 144 Hz display", 0.001, 1.0 / 144.0}, Case{"no limit", 0.004, 0.0}})
    {
        FrameTimer timer = MakeTimer();
        const double before = engine.time();
        const int frames = RunFor(timer, 3.0, c.work, c.interval);
        // One frame's worth of slack: the first frame advances a nominal interval.
        EXPECT_NEAR(engine.time() - before, 3.0, 0.06) << c.what << " after " << frames << " frames";
    }
}

TEST_F(FrameLoop, ARateIsKeptBySleepingAndOvershootingSleepsDoNotLowerIt)
{
    FrameTimer timer = MakeTimer(true, 0.0005);
    const int frames = RunFor(timer, 10.0, 0.002, 1.0 / 60.0);
    EXPECT_NEAR(frames, 600, 2);
    ASSERT_FALSE(sleeps.empty());
    EXPECT_NEAR(sleeps[0], 1.0 / 60.0 - 0.002, 1e-9);
    EXPECT_NEAR(engine.deltaTime(), 1.0 / 60.0, 1e-4);
}

TEST_F(FrameLoop, AStallIsClampedAndTheLoopDoesNotRaceToCatchUp)
{
    FrameTimer timer = MakeTimer();
    RunFor(timer, 1.0, 0.002, 1.0 / 60.0);
    clock.Advance(5.0);
    EXPECT_FLOAT_EQ(timer.NextDelta(1.0 / 60.0), static_cast<float>(FrameTimer::kMaxDelta));
    sleeps.clear();
    // The frame after the stall is due one interval later, not at once to make up for it.
    clock.Advance(0.002);
    EXPECT_NEAR(timer.NextDelta(1.0 / 60.0), 1.0 / 60.0, 1e-6);
    ASSERT_EQ(sleeps.size(), 1u);
}

TEST_F(FrameLoop, UnpacedFramesNeverSleepAndAdvanceOneIntervalEach)
{
    FrameTimer timer = MakeTimer(false);
    const double before = clock.RealtimeSeconds();
    for (int i = 0; i < 100; ++i)
        engine.Step(timer.NextDelta(1.0 / 60.0));
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(clock.RealtimeSeconds(), before);
    EXPECT_NEAR(engine.time(), 100.0 / 60.0, 1e-4);
    EXPECT_FLOAT_EQ(timer.NextDelta(0.0), 1.0f / 60.0f) << "no target rate still steps a sixtieth";
}

TEST(FrameInterval, SyncSetsTheRateWithADisplayAndTheTargetRateOtherwise)
{
    struct Case
    {
        int vsync, target, refresh;
        bool display;
        double interval;
    };
    for (const Case& c : {Case{1, 60, 144, true, 0.95 / 144}, Case{2, 60, 60, true, 0.95 * 2 / 60}, Case{1, 30, 0, true, 0.95 / 60},
                          Case{0, 30, 60, true, 1.0 / 30}, Case{0, -1, 60, true, 0.0},
                          // Without a display there is nothing to sync with.
                          Case{1, 30, 0, false, 1.0 / 30}, Case{1, -1, 0, false, 1.0 / 60}, Case{0, 0, 0, false, 1.0 / 60}})
        EXPECT_DOUBLE_EQ(FrameTimer::IntervalFor(c.vsync, c.target, c.refresh, c.display), c.interval)
            << c.vsync << " " << c.target << " " << c.refresh << " " << c.display;
}
