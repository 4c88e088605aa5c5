/*
 * Checks the systems an engine owns for one run: input, audio, typed run state and the queue of
 * posted work. Engines are built in inner scopes, so that their teardown happens at a known point
 * and either a second engine or the trace can be examined afterwards. Helpers write to the shared
 * s_Trace, which outlives the engines, so a test that reads it clears it first.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> s_Trace;

struct Counter
{
    int value = 0;
};

// Notes, when the run's state goes, whether any object was still there.
struct TeardownWitness
{
    ~TeardownWitness()
    {
        Engine* engine = Engine::Current();
        // Written from the destructor, the only moment that shows the order of teardown. The 99
        // stands for no current engine and cannot be mistaken for the expected count of 0.
        s_Trace.push_back("run state goes, objects left: " + std::to_string(engine ? engine->objectCount() : 99));
    }
};

// Touches every system of the engine as it is destroyed with it.
class LastWords : public Component
{
protected:
    void OnDestroy() override
    {
        s_Trace.push_back(std::string("destroyed, key held: ") + (Input::GetKey(KeyCode::Space) ? "yes" : "no"));
        AudioListener::SetVolume(0.5f);
        Engine::Get().RunState<Counter>().value += 1;
        // Posting this late is allowed, but the work is dropped: its text must not turn up in the
        // trace.
        Engine::Get().Post([] { s_Trace.push_back("posted during teardown ran"); });
    }
};

class CountingBackend : public AudioBackend
{
public:
    explicit CountingBackend(int* o_Mixes) : m_Mixes(o_Mixes) {}
    void Mix(const std::vector<AudioSource*>&) override { ++*m_Mixes; }

private:
    int* m_Mixes;
};

class UpdateTrace : public Component
{
protected:
    void Update() override { s_Trace.push_back("update"); }
};
}

TEST(EngineSystems, EachRunStartsWithSystemsAndRunStateOfItsOwn)
{
    ManualClock clock;
    {
        Engine engine{Engine::Config{&clock}};
        Input::InjectKey(KeyCode::Space, true);
        engine.Step(0.1f);
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
        AudioListener::SetVolume(0.25f);
        engine.RunState<Counter>().value = 7;
        Input::InjectKey(KeyCode::Return, true); // queued, never taken in
    }
    // Same clock, new engine: the volume is back at 1 and the counter at 0, not at the 0.25 and 7
    // left by the first run.
    Engine engine{Engine::Config{&clock}};
    engine.Step(0.1f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(engine.RunState<Counter>().value, 0);
}

TEST(EngineSystems, TeardownServesTheObjectsCallbacksThenDropsTheHandOffThenTheRunState)
{
    s_Trace.clear();
    ManualClock clock;
    {
        Engine engine{Engine::Config{&clock}};
        // Asking for the state is what creates it; without this call there would be no witness to
        // report.
        engine.RunState<TeardownWitness>();
        SceneObject::Create("last")->AddComponent<LastWords>();
        Input::InjectKey(KeyCode::Space, true);
        engine.Step(0.1f);
    }
    EXPECT_EQ(s_Trace, (std::vector<std::string>{"destroyed, key held: yes", "run state goes, objects left: 0"}));
}

TEST(EngineSystems, TheConfiguredAudioBackendMixesEveryFrame)
{
    int mixes = 0;
    ManualClock clock;
    Engine::Config config{&clock};
    // The factory is called by the engine, and the backend counts through a pointer to the local,
    // so mixes is declared before the engine and outlives it.
    config.audioBackend = [&] { return std::make_unique<CountingBackend>(&mixes); };
    Engine engine{config};
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(mixes, 3);
}

TEST(EngineSystems, WorkPostedFromAnotherThreadRunsBeforeTheFramesCallbacks)
{
    s_Trace.clear();
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject::Create("o")->AddComponent<UpdateTrace>();
    engine.Step(0.1f);
    // The first frame only gets the component going; its own "update" entry is thrown away here.
    s_Trace.clear();
    // Joining before the step makes sure the work is queued, and keeps the two threads from
    // touching the trace at the same time.
    std::thread([&] { engine.Post([] { s_Trace.push_back("posted"); }); }).join();
    engine.Step(0.1f);
    EXPECT_EQ(s_Trace, (std::vector<std::string>{"posted", "update"}));
}
