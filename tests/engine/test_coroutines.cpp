/*
 * Drives coroutines owned by a component through an engine on a manual clock, so the test decides
 * how long each frame is. Starting a routine runs it at once up to its first wait; later parts run
 * inside engine steps. The strings, flags and counters the routines write through pointers show
 * when each part ran. Between them the tests fix the order of resumption, nesting, game and real
 * time, stopping and exceptions.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Host : public Component
{
};

class Coroutines : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: the clock outlives the engine that
    // was given its address, and the engine exists before host's object is created.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

// Logs at the start, in the next frame, and once 1.0 s has passed after that. With steps of 0.5 s
// the second entry comes in step 1 and the third in step 3.
Coroutine Steps(std::vector<std::string>* o_Log)
{
    o_Log->push_back("first");
    co_await NextFrame{};
    o_Log->push_back("second");
    co_await WaitForSeconds(1.0);
    o_Log->push_back("after 1s");
}

Coroutine Child(std::vector<std::string>* o_Log)
{
    o_Log->push_back("child start");
    co_await NextFrame{};
    o_Log->push_back("child end");
}

Coroutine Parent(std::vector<std::string>* o_Log)
{
    o_Log->push_back("parent start");
    co_await Child(o_Log);
    o_Log->push_back("parent end");
}

// The co_return is what makes this a coroutine; it ends without ever suspending.
Coroutine Immediate(std::vector<std::string>* o_Log)
{
    o_Log->push_back("immediate");
    co_return;
}

Coroutine ParentOfImmediate(std::vector<std::string>* o_Log)
{
    co_await Immediate(o_Log);
    o_Log->push_back("same frame");
}
}

TEST_F(Coroutines, FirstStepRunsAtStartThenOncePerFrame)
{
    CoroutineHandle h = host->StartCoroutine(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    engine.Step(0.5f);
    EXPECT_EQ(log.back(), "second");
    engine.Step(0.5f); // 0.5 s since the wait began
    EXPECT_EQ(log.size(), 2u);
    engine.Step(0.5f);
    EXPECT_EQ(log.back(), "after 1s");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Coroutines, GameTimeWaitsFreezeAtZeroTimeScaleRealTimeWaitsDoNot)
{
    bool game = false, real = false;
    // These lambdas capture nothing and take pointers as parameters: parameters are copied into
    // the coroutine's own frame, while captures would stay in the lambda object, which the routine
    // may outlive.
    auto waitGame = [](bool* o_Done) -> Coroutine { co_await WaitForSeconds(0.1); *o_Done = true; };
    auto waitReal = [](bool* o_Done) -> Coroutine { co_await WaitForSecondsRealtime(0.1); *o_Done = true; };
    host->StartCoroutine(waitGame(&game));
    host->StartCoroutine(waitReal(&real));
    engine.SetTimeScale(0.0f);
    // Ten frames of 0.05 s make 0.5 s of real time, well past the 0.1 s wait, while game time at
    // scale zero gains nothing.
    engine.RunFrames(10, 0.05f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST_F(Coroutines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn)
{
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    engine.Step(0.016f);
    EXPECT_EQ(log.back(), "child end");
    // A child that suspended costs its parent a further frame: the child ends in the first step
    // and the parent goes on in the second.
    engine.Step(0.016f);
    EXPECT_EQ(log.back(), "parent end");

    log.clear();
    host->StartCoroutine(ParentOfImmediate(&log));
    // A child that ends without suspending costs no frame, so both entries are there before any
    // step.
    EXPECT_EQ(log, (std::vector<std::string>{"immediate", "same frame"}));
}

TEST_F(Coroutines, WaitUntilAndWaitForRoutine)
{
    bool flag = false;
    auto waiter = [](bool* i_Flag, std::vector<std::string>* o_Log) -> Coroutine {
        co_await WaitUntil{[i_Flag] { return *i_Flag; }};
        o_Log->push_back("flag seen");
    };
    CoroutineHandle first = host->StartCoroutine(waiter(&flag, &log));
    auto follower = [](CoroutineHandle i_Other, std::vector<std::string>* o_Log) -> Coroutine {
        co_await WaitForRoutine{i_Other};
        o_Log->push_back("after other");
    };
    // Started after first, so within a frame its turn comes later and it finds first already
    // finished.
    host->StartCoroutine(follower(first, &log));
    engine.RunFrames(3, 0.016f);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"flag seen", "after other"})) << "a waiter later in the list goes on in the same frame";
}

TEST_F(Coroutines, StopWhenOwnerIsDisabledOrDestroyed)
{
    CoroutineHandle a = host->StartCoroutine(Steps(&log));
    host->SetEnabled(false);
    // Disabling stops the routine at once, without waiting for a step.
    EXPECT_FALSE(a.IsRunning());
    // 2.5 s would be enough for all of Steps, so a routine still alive would have logged more.
    engine.RunFrames(5, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    host->SetEnabled(true);
    // Enabling the host again does not revive a; a new routine has to be started.
    CoroutineHandle b = host->StartCoroutine(Steps(&log));
    Object::Destroy(host->gameObject());
    engine.Step(0.016f);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(engine.runningCoroutineCount(), 0u);
}

TEST_F(Coroutines, InactiveOwnerCannotStartAndAnExceptionEndsOnlyThatRoutine)
{
    host->gameObject()->SetActive(false);
    // Even the part before the first wait does not run, and the returned handle simply reports not
    // running.
    EXPECT_FALSE(host->StartCoroutine(Steps(&log)).IsRunning());
    EXPECT_TRUE(log.empty());
    host->gameObject()->SetActive(true);

    LogCapture capture;
    auto thrower = []() -> Coroutine {
        // Waiting a frame first makes the throw happen inside engine.Step rather than inside
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartCoroutine(thrower());
    // Started after the thrower, so it gets its turn in the same step only if the exception does
    // not cut the pass short.
    host->StartCoroutine(Steps(&log));
    engine.Step(0.016f);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(log.back(), "second");
}

TEST_F(Coroutines, RoutinesDueInOneFrameResumeInTheOrderTheyStarted)
{
    auto timed = [](std::vector<std::string>* o_Log, std::string i_Name, double i_Seconds) -> Coroutine {
        co_await WaitForSeconds(i_Seconds);
        o_Log->push_back(i_Name);
    };
    auto framed = [](std::vector<std::string>* o_Log, std::string i_Name) -> Coroutine {
        co_await NextFrame{};
        o_Log->push_back(i_Name);
    };
    // Sleepers with different wake-up times and a routine waiting a frame, all due in the
    // same frame: the starting order holds, not the wake-up order.
    host->StartCoroutine(timed(&log, "a", 0.01));
    host->StartCoroutine(framed(&log, "b"));
    host->StartCoroutine(timed(&log, "c", 0.005));
    const CoroutineHandle stopped = host->StartCoroutine(timed(&log, "stopped", 0.001));
    // A wait of 0.0 still suspends: had it gone straight on, "d" would be logged first.
    host->StartCoroutine(timed(&log, "d", 0.0));
    stopped.Stop();
    engine.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(engine.runningCoroutineCount(), 0u);
}

TEST_F(Coroutines, ManyRoutinesStoppedWhileAsleepNeverResumeAndLeaveNoCount)
{
    auto sleeper = [](int* o_Woken, double i_Seconds) -> Coroutine {
        co_await WaitForSeconds(i_Seconds);
        ++*o_Woken;
    };
    int woken = 0;
    for (int round = 0; round < 5; ++round)
    {
        std::vector<CoroutineHandle> handles;
        // Waits run from 0.5 s to 1.499 s, so none has ended when every second one is stopped
        // after the first step.
        for (int i = 0; i < 1000; ++i)
            handles.push_back(host->StartCoroutine(sleeper(&woken, 0.5 + i * 0.001)));
        engine.Step(0.016f);
        for (size_t i = 0; i < handles.size(); i += 2)
            handles[i].Stop();
        EXPECT_EQ(engine.runningCoroutineCount(), 500u);
        // 120 frames of 0.016 s make 1.92 s, past the longest wait. The 500 left wake in each
        // round, and the stopped ones must add nothing.
        engine.RunFrames(120, 0.016f);
        EXPECT_EQ(engine.runningCoroutineCount(), 0u);
    }
    EXPECT_EQ(woken, 5 * 500);
}
