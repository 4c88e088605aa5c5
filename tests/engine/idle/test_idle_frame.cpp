// An idle frame allocates nothing: the frame loop, its systems and waiting routines reuse
// what they hold. This binary replaces the global allocation functions on purpose, to count
// the allocations made on the test's thread while counting is on.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> s_Allocations{0};
thread_local bool s_Counting = false;
int* volatile s_Sink = nullptr; // keeps the counter's own check from being optimised away

// Counts its allocations on this thread only, while it lives.
class CountAllocations
{
public:
    CountAllocations() : m_Before(s_Allocations.load()) { s_Counting = true; }
    ~CountAllocations() { s_Counting = false; }
    long count() const { return s_Allocations.load() - m_Before; }

private:
    long m_Before;
};

class Ticker : public Component
{
public:
    int fixedSteps = 0;
    int updates = 0;
    int lateUpdates = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

Coroutine WaitLong()
{
    co_await WaitForSeconds(1.0e9);
}

Coroutine WaitRealLong()
{
    co_await WaitForSecondsRealtime(1.0e9);
}

Coroutine WaitForever(const bool* i_Flag)
{
    co_await WaitUntil([i_Flag] { return *i_Flag; });
}

Coroutine EveryFrame(int* o_Count)
{
    for (;;)
    {
        ++*o_Count;
        co_await NextFrame{};
    }
}
}

TEST(IdleFrame, AllocatesNothingWithComponentsAndWaitingRoutines)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    bool never = false;
    int loops = 0;
    for (int i = 0; i < 1'000; ++i)
    {
        Ticker* t = SceneObject::Create("ticker")->AddComponent<Ticker>();
        t->StartCoroutine(WaitLong());
        t->StartCoroutine(WaitRealLong());
        t->StartCoroutine(WaitForever(&never));
    }
    Ticker* looper = SceneObject::Create("looper")->AddComponent<Ticker>();
    looper->StartCoroutine(EveryFrame(&loops));
    // A button and its click handler: the UI events and the input take part in every frame.
    SceneObject::Create("button")->AddComponent<UIButton>()->onClick.Subscribe([] {});
    // Warm-up frames: Start callbacks run, lists reach their size.
    engine.RunFrames(3, 1.0f / 60.0f);
    const int loopsBefore = loops;

    long allocations = 0;
    {
        CountAllocations counter;
        engine.RunFrames(100, 1.0f / 60.0f);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(loops - loopsBefore, 100) << "the routines ran";
    EXPECT_EQ(looper->updates, 103) << "every callback ran";
    EXPECT_EQ(looper->lateUpdates, 103);
    EXPECT_GT(looper->fixedSteps, 0);
    EXPECT_EQ(engine.runningCoroutineCount(), 3'001u);
}

namespace
{
class Allocator : public Component
{
protected:
    void Update() override
    {
        s_Sink = new int(7);
        delete s_Sink;
    }
};
}

TEST(IdleFrame, TheCounterSeesAnAllocation)
{
    long allocations = 0;
    {
        CountAllocations counter;
        s_Sink = new int(7);
        allocations = counter.count();
        delete s_Sink;
    }
    EXPECT_EQ(allocations, 1);

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject::Create("allocator")->AddComponent<Allocator>();
    engine.RunFrames(3, 1.0f / 60.0f);
    {
        CountAllocations counter;
        engine.RunFrames(10, 1.0f / 60.0f);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 10) << "one per frame, made inside the frame loop";
}

void* operator new(std::size_t i_Size)
{
    if (s_Counting)
        ++s_Allocations;
    if (void* p = std::malloc(i_Size ? i_Size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* i_Ptr) noexcept { std::free(i_Ptr); }
void operator delete(void* i_Ptr, std::size_t) noexcept { std::free(i_Ptr); }
