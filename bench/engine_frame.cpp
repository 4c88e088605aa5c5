// One frame with 10,000 components that have a per-frame callback and 10,000 routines
// waiting on game time. Also counts heap allocations made by an idle frame.
// The global allocation functions below are replaced on purpose, to count allocations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> s_Allocations{0};

class Ticker : public Component
{
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

Coroutine WaitLong()
{
    co_await WaitForSeconds(1.0e9);
}

void BM_EngineStep(benchmark::State& state)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    for (int i = 0; i < 10'000; ++i)
    {
        Ticker* t = SceneObject::Create("ticker")->AddComponent<Ticker>();
        t->StartCoroutine(WaitLong());
    }
    engine.Step(1.0f / 60.0f); // Start callbacks
    engine.Step(1.0f / 60.0f);

    const long before = s_Allocations.load();
    engine.Step(1.0f / 60.0f);
    const long idleAllocations = s_Allocations.load() - before;

    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    state.counters["idle_frame_allocations"] = static_cast<double>(idleAllocations);
    state.counters["components"] = 10'000;
    state.counters["routines"] = static_cast<double>(engine.runningCoroutineCount());
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);
}

void* operator new(std::size_t i_Size)
{
    ++s_Allocations;
    if (void* p = std::malloc(i_Size ? i_Size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* i_Ptr) noexcept { std::free(i_Ptr); }
void operator delete(void* i_Ptr, std::size_t) noexcept { std::free(i_Ptr); }

BENCHMARK_MAIN();
