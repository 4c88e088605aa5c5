/*
 * Checks the life cycle of per-class singleton services: created on first use, cached, found when
 * already placed in a scene, and refused after destruction. Two small services expose static twins
 * that forward to the instance, or give a neutral answer when there is none. Destroying any
 * instance sets a quitting flag for that class alone, and a new engine run clears it. Destruction
 * takes effect in a frame, so tests step the engine before checking.
 */
#include "game/core/runtime/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
struct FakeError
{
};

// Keeps a running total, so a returned sum shows whether two calls reached the same instance.
class CounterService : public Singleton<CounterService>
{
public:
    int Add(int i_Amount) { return m_Total += i_Amount; }
    std::string Name() const { return "counter"; }
    void Reset() { m_Total = 0; }
    void Fetch(const std::function<void(int)>& i_OnSuccess, const std::function<void(const FakeError*)>& i_OnFail)
    {
        (void)i_OnFail;
        i_OnSuccess(m_Total);
    }

    // Each KS_TWIN line supplies the static form the tests call, such as AddMain for Add.
    KS_TWIN(Add)
    KS_TWIN(Name)
    KS_TWIN(Reset)
    static void FetchMain(const std::function<void(int)>& i_OnSuccess, const std::function<void(const FakeError*)>& i_OnFail)
    {
        // Written by hand because the answer travels through callbacks: without an instance the
        // failure callback must run, or the caller would hear nothing.
        if (CounterService* instance = Instance())
            instance->Fetch(i_OnSuccess, i_OnFail);
        else
            KsCallFailure(i_OnFail);
    }

    // Static, so the count can still be read after the instance is gone.
    static inline int s_DestroyHooks = 0;

protected:
    void OnSingletonDestroy() override { ++s_DestroyHooks; }

private:
    int m_Total = 0;
};

// A second class, needed to show that one service's destruction leaves another usable.
class OtherService : public Singleton<OtherService>
{
public:
    bool Ping() const { return true; }
    KS_TWIN(Ping)
};

class SingletonTest : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(SingletonTest, FirstTwinCallCreatesOnePersistentObjectNamedAfterTheClass)
{
    EXPECT_EQ(CounterService::AddMain(2), 2);
    EXPECT_EQ(CounterService::AddMain(3), 5) << "the second call finds the cached instance";
    CounterService* instance = CounterService::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject()->name(), "CounterService");
    EXPECT_EQ(instance->gameObject()->scene(), &engine.persistentScene());
    EXPECT_EQ(engine.FindObjectsOfType<CounterService>().size(), 1u);
}

TEST_F(SingletonTest, AnInstanceAlreadyInTheSceneIsFoundAndNotMadePersistent)
{
    SceneObject* holder = SceneObject::Create("placed");
    CounterService* placed = holder->AddComponent<CounterService>();
    EXPECT_EQ(CounterService::Instance(), placed);
    EXPECT_NE(holder->scene(), &engine.persistentScene());
}

TEST_F(SingletonTest, AfterDestructionTwinsGiveNeutralAnswersForTheRestOfTheRun)
{
    CounterService::AddMain(4);
    // The counter is shared by all tests in the process, and earlier teardowns may have raised it.
    CounterService::s_DestroyHooks = 0;
    Object::Destroy(CounterService::Instance()->gameObject());
    engine.Step(0.016f);
    EXPECT_EQ(CounterService::s_DestroyHooks, 1);
    EXPECT_EQ(CounterService::Instance(), nullptr);
    EXPECT_EQ(CounterService::AddMain(1), 0);
    EXPECT_EQ(CounterService::NameMain(), "");
    CounterService::ResetMain(); // does nothing, and creates nothing
    EXPECT_EQ(engine.FindObjectOfType<CounterService>(), nullptr);

    int failures = 0, successes = 0;
    // Starts as a non-null marker that is never dereferenced, so a null afterwards proves the
    // callback received null.
    const FakeError* seenError = reinterpret_cast<const FakeError*>(1);
    CounterService::FetchMain([&](int) { ++successes; }, [&](const FakeError* e) { ++failures; seenError = e; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(seenError, nullptr) << "the failure carries no error object";

    EXPECT_TRUE(OtherService::PingMain()) << "classes never share the quitting flag";
}

TEST_F(SingletonTest, DestroyingADuplicateAlsoMarksTheClassQuitting)
{
    CounterService::AddMain(1);
    SceneObject* extra = SceneObject::Create("extra");
    extra->AddComponent<CounterService>();
    Object::Destroy(extra);
    engine.Step(0.016f);
    // The first instance was not the one destroyed, yet it can no longer be reached through the
    // class.
    EXPECT_EQ(CounterService::Instance(), nullptr);
}

TEST(SingletonRuns, ANewEngineRunStartsWithAFreshInstance)
{
    {
        Engine first;
        CounterService::AddMain(9);
    } // the engine's end destroys the service and marks the class quitting for that run
    Engine second;
    // A result of 1, not 10, shows that neither the old total nor the quitting flag carried over.
    EXPECT_EQ(CounterService::AddMain(1), 1);
}
