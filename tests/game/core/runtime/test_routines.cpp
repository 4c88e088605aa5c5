/*
 * Checks the coroutine helpers: running a routine on a component with a callback at its end,
 * stopping it through its owner, running one without a component, and stepping a wrapped routine
 * by hand. Small coroutines write to a shared log, and the tests compare that log with the
 * expected order after a set number of frames. Starting a coroutine runs it at once up to its
 * first wait, so some entries appear before any frame.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/runtime/Routine.h"
#include "game/core/runtime/RoutinesUtils.h"
#include "game/core/runtime/StaticRoutine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class Executor : public Component
{
};

// Records each step it takes into a shared log, waiting one frame between steps.
Coroutine Steps(std::shared_ptr<std::vector<std::string>> i_Log, std::string i_Name, int i_Count)
{
    for (int i = 0; i < i_Count; ++i)
    {
        i_Log->push_back(i_Name + std::to_string(i));
        // The wait also follows the last step, so a routine of two steps logs on start and in the
        // next frame, and ends only in the frame after.
        co_await NextFrame{};
    }
}

Coroutine WaitThenLog(std::shared_ptr<std::vector<std::string>> i_Log, double i_Seconds)
{
    i_Log->push_back("before");
    co_await WaitForSeconds(i_Seconds);
    i_Log->push_back("after");
}

class Routines : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // Shared with the coroutines, which hold their own reference and so keep the log alive while
    // suspended.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    // Scene objects are created in the member initialisers, so these members must stay below the
    // engine.
    Executor* executor = SceneObject::Create("executor")->AddComponent<Executor>();
    SceneObject* driverObject = SceneObject::Create("driver");
    Executor* driver = driverObject->AddComponent<Executor>();
};
}

TEST_F(Routines, DoRoutineRunsOnTheExecutorThenCallsBack)
{
    driver->StartCoroutine(RoutinesUtils::DoRoutine(executor, Steps(log, "s", 2), [this] { log->push_back("done"); }));
    EXPECT_EQ(*log, std::vector<std::string>{"s0"});
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(*log, (std::vector<std::string>{"s0", "s1", "done"}));
}

TEST_F(Routines, DoRoutineWithoutExecutorOnlyCallsBack)
{
    // Without an executor the routine's body never starts, and the callback runs inside this call,
    // before any frame.
    driver->StartCoroutine(RoutinesUtils::DoRoutine(nullptr, Steps(log, "s", 2), [this] { log->push_back("done"); }));
    EXPECT_EQ(*log, std::vector<std::string>{"done"});
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(*log, std::vector<std::string>{"done"});
}

TEST_F(Routines, StopEndsOnlyTheExecutorsOwnRoutine)
{
    CoroutineHandle handle = executor->StartCoroutine(Steps(log, "s", 10));
    // Three calls that must change nothing: no executor, an empty handle, and a handle owned by
    // another component.
    RoutinesUtils::Stop(nullptr, handle);
    RoutinesUtils::Stop(executor, CoroutineHandle{});
    RoutinesUtils::Stop(driver, handle);
    EXPECT_TRUE(handle.IsRunning());
    RoutinesUtils::Stop(executor, handle);
    EXPECT_FALSE(handle.IsRunning());
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(*log, std::vector<std::string>{"s0"});
}

TEST_F(Routines, StaticRoutineRunsRoutinesForCodeWithoutAComponent)
{
    CoroutineHandle run = StaticRoutine::RunMain(Steps(log, "r", 2));
    EXPECT_TRUE(run.IsRunning());
    StaticRoutine::DoRoutineMain(Steps(log, "d", 1), [this] { log->push_back("done"); });
    // An empty coroutine has nothing to wait for, so its callback lands in the log before the
    // first frame, ahead of "r1".
    StaticRoutine::DoRoutineMain(Coroutine{}, [this] { log->push_back("empty"); });
    engine.RunFrames(2, 0.1f);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(*log, (std::vector<std::string>{"r0", "d0", "empty", "r1", "done"}));

    Object::Destroy(StaticRoutine::Instance()->gameObject());
    engine.Step(0.1f);
    // With the service gone the routine is not started at all, so "x0" is never logged and the
    // last entry stays "done".
    EXPECT_FALSE(StaticRoutine::RunMain(Steps(log, "x", 1)).IsRunning());
    EXPECT_EQ(log->back(), "done");
}

TEST_F(Routines, RoutineStatesFollowStartPauseResumeStop)
{
    Routine routine(Steps(log, "s", 1));
    // Pausing a routine that was never started is ignored and leaves the state at None.
    routine.Pause();
    EXPECT_EQ(routine.state(), RoutineState::None);
    routine.Start();
    EXPECT_TRUE(routine.isRunning());
    routine.Pause();
    EXPECT_TRUE(routine.isPaused());
    // Start does not wake a paused routine; that takes Resume.
    routine.Start();
    EXPECT_TRUE(routine.isPaused());
    routine.Resume();
    EXPECT_TRUE(routine.isRunning());
    routine.Stop();
    EXPECT_TRUE(routine.isStopped());
    // Stopping is final as far as Resume is concerned.
    routine.Resume();
    EXPECT_TRUE(routine.isStopped());
}

TEST_F(Routines, StepAdvancesOnlyARunningRoutineOnceAndWaitsWhatItWaited)
{
    Routine routine(WaitThenLog(log, 0.5));
    driver->StartCoroutine(routine.Step());
    EXPECT_TRUE(log->empty()) << "a routine never started does not advance";

    routine.Start();
    CoroutineHandle step = driver->StartCoroutine(routine.Step());
    EXPECT_EQ(*log, std::vector<std::string>{"before"});
    // Four frames make 0.4 s, short of the 0.5 s wait; two more make 0.6 s and end the step.
    engine.RunFrames(4, 0.1f);
    EXPECT_TRUE(step.IsRunning()) << "the step waits the wrapped routine's half second";
    engine.RunFrames(2, 0.1f);
    EXPECT_FALSE(step.IsRunning());
    EXPECT_EQ(*log, std::vector<std::string>{"before"}) << "one step, one advance";

    routine.Pause();
    driver->StartCoroutine(routine.Step());
    EXPECT_EQ(log->size(), 1u);
    routine.Resume();
    // This second advance carries on after the wait and reaches the end of the body, which marks
    // the routine finished; a later Stop does not change that.
    driver->StartCoroutine(routine.Step());
    EXPECT_EQ(*log, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(routine.isFinished());
    routine.Stop();
    EXPECT_TRUE(routine.isFinished());
}
