/*
 * Runs the startup runner over small steps that log their name and frame, and checks their order,
 * their timing and when the next scene loads. Steps are components on the runner's direct
 * children; the runner takes the children in order, sorts by priority within each, and loads a
 * scene after the last step. A routine step either holds the runner until it reports completion or
 * carries on beside it. The steps must be in place before the runner's first frame, which is frame
 * 1 in the expected log entries.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/session/startup/ksStartup.h"
#include "game/session/startup/ksStartupFunction.h"
#include "game/session/startup/ksStartupRoutine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each step writes "<name>@<frame>" to the shared log when it runs.
std::vector<std::string>* s_Log = nullptr;

std::string Entry(const std::string& i_Name) { return i_Name + "@" + std::to_string(Engine::Get().frameCount()); }

class LoggingFunction : public ksStartupFunction
{
public:
    std::string m_Name;
    void Run() override { s_Log->push_back(Entry(m_Name)); }
};

// A routine step that finishes after a number of frames (or inside OnExecute for 0).
class LoggingRoutine : public ksStartupRoutine
{
public:
    std::string m_Name;
    int m_Frames = 1;
    Coroutine Routine() override
    {
        s_Log->push_back(Entry(m_Name));
        // With 0 frames the loop is skipped and completion is reported before the routine has
        // suspended even once, so the runner gets the report while it is still starting the step.
        for (int i = 0; i < m_Frames; ++i)
            co_await NextFrame{};
        RoutineCompleted();
    }
};

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Steps are created by AddComponent and know nothing of the fixture, so they reach its log
        // through this static pointer. It is set anew for each test because the log belongs to the
        // fixture object.
        s_Log = &log;
        engine.RegisterScene("Bootstrap", [this](Scene&) { bootstrapFrame = static_cast<int>(engine.frameCount()); });
        engine.RegisterScene("Login", [this](Scene&) { loginFrame = static_cast<int>(engine.frameCount()); });
        runnerObject = SceneObject::Create("runner");
    }
    void TearDown() override { s_Log = nullptr; }

    SceneObject* AddChild(const std::string& i_Name)
    {
        SceneObject* child = SceneObject::Create(i_Name);
        child->SetParent(runnerObject, false);
        return child;
    }
    LoggingFunction* Function(SceneObject* i_On, const std::string& i_Name, int i_Priority = 0, bool i_Skip = false)
    {
        auto* step = i_On->AddComponent<LoggingFunction>();
        step->m_Name = i_Name;
        step->SetGroupPriority(i_Priority);
        step->SetbSkipFrameAfterExecution(i_Skip);
        return step;
    }
    // Adds the runner last so the steps are in place when it starts.
    ksStartup* Run()
    {
        auto* runner = runnerObject->AddComponent<ksStartup>();
        engine.Step(1.0f / 60.0f);
        return runner;
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::vector<std::string> log;
    SceneObject* runnerObject = nullptr;
    // -1 means that the scene has not loaded. The first engine step is frame 1, so no real load
    // can be mistaken for it.
    int bootstrapFrame = -1;
    int loginFrame = -1;
};
}

TEST_F(Startup, WithoutStepsTheNextSceneLoadsInTheFirstFrame)
{
    AddChild("empty");
    Run();
    EXPECT_EQ(bootstrapFrame, 1);
}

TEST_F(Startup, ChildOrderComesFirstThenPriorityWithinAChild)
{
    SceneObject* first = AddChild("first");
    Function(first, "p5", 5);
    Function(first, "p1", 1);
    Function(first, "p10", 10);
    SceneObject* second = AddChild("second");
    Function(second, "p0", 0);
    // Steps on the runner itself and on grandchildren are never run.
    Function(runnerObject, "own");
    SceneObject* grandchild = SceneObject::Create("grandchild");
    grandchild->SetParent(second, false);
    Function(grandchild, "grandchild");
    Run();
    // Priorities 5, 1 and 10 run as 1, 5, 10, in numeric order. p0 has the lowest number of all
    // but still comes last, since priorities are compared only within one child.
    EXPECT_EQ(log, (std::vector<std::string>{"p1@1", "p5@1", "p10@1", "p0@1"}));
}

TEST_F(Startup, ExchangeSortMovesEqualPrioritiesThroughOtherSwaps)
{
    SceneObject* child = AddChild("child");
    Function(child, "a", 1);
    Function(child, "b", 1);
    Function(child, "c", 0);
    Run();
    // Trace for a=1, b=1, c=0: a and b are equal and stay, then a and c are swapped, giving c, b,
    // a; b and a are equal and stay. A stable sort would give c, a, b, so replacing the sort would
    // change the startup order.
    EXPECT_EQ(log, (std::vector<std::string>{"c@1", "b@1", "a@1"}));
}

TEST_F(Startup, SkipFrameFlagDelaysTheNextStepByOneFrame)
{
    SceneObject* child = AddChild("child");
    Function(child, "a", 0, true);
    Function(child, "b", 1);
    Function(child, "c", 2);
    Run();
    engine.RunFrames(2, 1.0f / 60.0f);
    // Only a carries the flag, so b moves to frame 2 while c follows in that same frame, as does
    // the scene load.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
    EXPECT_EQ(bootstrapFrame, 2);
}

TEST_F(Startup, WaitingRoutineHoldsTheRunnerUntilItCompletes)
{
    SceneObject* child = AddChild("child");
    auto* slow = child->AddComponent<LoggingRoutine>();
    slow->m_Name = "slow";
    slow->m_Frames = 3;
    auto* immediate = child->AddComponent<LoggingRoutine>();
    immediate->m_Name = "immediate";
    immediate->m_Frames = 0;
    immediate->SetGroupPriority(1);
    Function(child, "after", 2);
    Run();
    // Eight frames leave room for the three that slow takes and for the runner's later checks; the
    // test compares frames with each other instead of fixing exact numbers.
    engine.RunFrames(8, 1.0f / 60.0f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "slow@1");
    EXPECT_NE(log[1], "immediate@1") << "waits for the slow step's completed event";
    EXPECT_EQ(log[1].substr(0, 10), "immediate@");
    // The offsets skip "after@" (6 characters) and "immediate@" (10), so stoi reads just the frame
    // number. The size assertion above keeps the indexing in range.
    EXPECT_GT(std::stoi(log[2].substr(6)), std::stoi(log[1].substr(10))) << "a step completing inside OnExecute is noticed at the next check";
    EXPECT_GT(bootstrapFrame, 0);
}

TEST_F(Startup, UnwaitedRoutineRunsOnInTheBackground)
{
    SceneObject* child = AddChild("child");
    auto* background = child->AddComponent<LoggingRoutine>();
    background->m_Name = "background";
    // A hundred frames against the single one that is stepped: the routine is certainly unfinished
    // when the next step runs and the scene loads.
    background->m_Frames = 100;
    background->SetbWaitForComplete(false);
    Function(child, "next", 1);
    Run();
    EXPECT_EQ(log, (std::vector<std::string>{"background@1", "next@1"}));
    EXPECT_EQ(bootstrapFrame, 1);
}

TEST_F(Startup, DisabledRunnerStaysStoppedAfterReenabling)
{
    SceneObject* child = AddChild("child");
    auto* slow = child->AddComponent<LoggingRoutine>();
    slow->m_Name = "slow";
    slow->m_Frames = 2;
    Function(child, "never", 1);
    ksStartup* runner = Run();
    // At this point the runner is still waiting for slow. Switching it off and on with no frame in
    // between is enough to end its run for good: the next step never runs and no scene loads.
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    engine.RunFrames(5, 1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"slow@1"}));
    EXPECT_EQ(bootstrapFrame, -1);
}

TEST_F(Startup, SceneToLoadChoosesTheNextScene)
{
    auto* runner = runnerObject->AddComponent<ksStartup>();
    // The runner is added here without Run(), because Run() steps the engine at once and the scene
    // has to be chosen before that first frame.
    runner->SetSceneToLoad(Kestrune::GameScene::Login);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(loginFrame, 1);
    EXPECT_EQ(bootstrapFrame, -1);
}
