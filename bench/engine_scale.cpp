// How the engine's costs grow with what it holds, each figure beside a plain peer in the
// same binary: the frame of N components and N waiting routines against a plain loop of as
// many calls and timer checks; building, running and destroying objects with routines
// against the same objects without; creating children beside many roots; building and
// dumping a deep widget chain against plain structs.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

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

// The peer: as many virtual calls and as many timers checked as the engine's frame makes.
struct PlainItem
{
    virtual ~PlainItem() = default;
    virtual void Update() { ++ticks; }
    int ticks = 0;
};

void BM_EngineFrame(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    for (int i = 0; i < n; ++i)
        SceneObject::Create("ticker")->AddComponent<Ticker>()->StartCoroutine(WaitLong());
    engine.RunFrames(2, kFrame);
    for (auto _ : state)
        engine.Step(kFrame);
    state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopFrame(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainItem>> items;
    std::vector<double> timers;
    for (int i = 0; i < n; ++i)
    {
        items.push_back(std::make_unique<PlainItem>());
        timers.push_back(1.0e9);
    }
    double now = 0.0;
    for (auto _ : state)
    {
        now += kFrame;
        for (auto& item : items)
            item->Update();
        int due = 0;
        for (double until : timers)
            due += now >= until ? 1 : 0;
        benchmark::DoNotOptimize(due);
    }
    state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoopFrame)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// One pass: build n objects (each with a routine when asked), run a frame, destroy them all
// in one frame. Arguments: object count, routines (0 or 1).
void BM_BuildFrameTeardown(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool routines = state.range(1) != 0;
    for (auto _ : state)
    {
        ManualClock clock;
        Engine engine{Engine::Config{&clock}};
        std::vector<SceneObject*> objects;
        objects.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            SceneObject* o = SceneObject::Create("item");
            Ticker* t = o->AddComponent<Ticker>();
            if (routines)
                t->StartCoroutine(WaitLong());
            objects.push_back(o);
        }
        engine.Step(kFrame);
        for (SceneObject* o : objects)
            Object::Destroy(o);
        engine.Step(kFrame);
        benchmark::DoNotOptimize(engine.objectCount());
    }
}
BENCHMARK(BM_BuildFrameTeardown)->Args({10'000, 0})->Args({10'000, 1})->Args({30'000, 0})->Args({30'000, 1})->Unit(benchmark::kMillisecond);

// Destroying alone: n objects built outside the timing, then destroyed in one frame.
void BM_Destroy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool routines = state.range(1) != 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto clock = std::make_unique<ManualClock>();
        auto engine = std::make_unique<Engine>(Engine::Config{clock.get()});
        std::vector<SceneObject*> objects;
        for (int i = 0; i < n; ++i)
        {
            SceneObject* o = SceneObject::Create("item");
            Ticker* t = o->AddComponent<Ticker>();
            if (routines)
                t->StartCoroutine(WaitLong());
            objects.push_back(o);
        }
        engine->Step(kFrame);
        state.ResumeTiming();
        for (SceneObject* o : objects)
            Object::Destroy(o);
        engine->Step(kFrame);
        state.PauseTiming();
        engine.reset();
        clock.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Destroy)->Args({10'000, 0})->Args({10'000, 1})->Args({30'000, 0})->Args({30'000, 1})->Unit(benchmark::kMillisecond);

// n children created under one parent beside n roots.
void BM_ChildrenBesideRoots(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto clock = std::make_unique<ManualClock>();
        auto engine = std::make_unique<Engine>(Engine::Config{clock.get()});
        for (int i = 0; i < n; ++i)
            SceneObject::Create("root");
        SceneObject* parent = SceneObject::Create("parent");
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            SceneObject::Create("child", parent);
        state.PauseTiming();
        engine.reset();
        clock.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChildrenBesideRoots)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

// n children under one parent, then every one unparented, alternating around the middle so
// no detach is at an end of the list; the peer moves as many roots under the parent.
void BM_DetachMiddleChildren(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool children = state.range(1) != 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto clock = std::make_unique<ManualClock>();
        auto engine = std::make_unique<Engine>(Engine::Config{clock.get()});
        SceneObject* parent = SceneObject::Create("parent");
        std::vector<SceneObject*> objects;
        for (int i = 0; i < n; ++i)
            objects.push_back(SceneObject::Create("child", children ? parent : nullptr));
        std::vector<SceneObject*> order;
        for (int i = 0; i < n / 2; ++i)
        {
            order.push_back(objects[static_cast<size_t>(n / 2 - 1 - i)]);
            order.push_back(objects[static_cast<size_t>(n / 2 + i)]);
        }
        state.ResumeTiming();
        for (SceneObject* o : order)
            o->SetParent(children ? nullptr : parent, false);
        state.PauseTiming();
        engine.reset();
        clock.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetachMiddleChildren)->Args({30'000, 1})->Args({30'000, 0})->Unit(benchmark::kMillisecond);

// One ray cast at a row of 100 box targets among 10,000 other components; the peer tests the
// same 100 boxes from a plain array.
void BM_RaycastAmongComponents(benchmark::State& state)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    for (int i = 0; i < 10'000; ++i)
        SceneObject::Create("other")->AddComponent<Ticker>();
    for (int i = 0; i < 100; ++i)
    {
        SceneObject* target = SceneObject::Create("target");
        target->transform().localPosition = {static_cast<float>(i % 10) * 3.0f - 15.0f, static_cast<float>(i / 10) * 3.0f - 15.0f, 100.0f};
        target->AddComponent<BoxCollider>();
    }
    engine.RunFrames(2, kFrame);
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit));
}
BENCHMARK(BM_RaycastAmongComponents)->Unit(benchmark::kMicrosecond);

void BM_PlainRaycastOfTheBoxes(benchmark::State& state)
{
    struct Box
    {
        Vector3 min, max;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 100; ++i)
    {
        const Vector3 c{static_cast<float>(i % 10) * 3.0f - 15.0f, static_cast<float>(i / 10) * 3.0f - 15.0f, 100.0f};
        boxes.push_back({{c.x - 0.5f, c.y - 0.5f, c.z - 0.5f}, {c.x + 0.5f, c.y + 0.5f, c.z + 0.5f}});
    }
    for (auto _ : state)
    {
        float nearest = 3.0e38f;
        for (const Box& b : boxes) // a ray along +z from the origin
            if (b.min.x <= 0.0f && b.max.x >= 0.0f && b.min.y <= 0.0f && b.max.y >= 0.0f && b.min.z >= 0.0f)
                nearest = std::min(nearest, b.min.z);
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_PlainRaycastOfTheBoxes)->Unit(benchmark::kMicrosecond);

// A chain of n labels, each the child of the one before under a panel: built, then dumped as
// text, beside plain structs with a parent link and an alpha printed the same way.
void BM_WidgetChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool dump = state.range(1) != 0;
    ManualClock clock;
    Engine engine(Engine::Config{&clock});
    SceneObject* root = nullptr;
    auto build = [&] {
        root = SceneObject::Create("pnl_chain");
        root->AddComponent<UIPanel>();
        SceneObject* parent = root;
        for (int i = 0; i < n; ++i)
        {
            parent = SceneObject::Create("lbl_link", parent);
            parent->AddComponent<UILabel>()->SetText("link");
        }
    };
    if (dump)
        build();
    size_t bytes = 0;
    for (auto _ : state)
    {
        if (dump)
        {
            bytes += UIDump::Visible(root).size();
            continue;
        }
        build();
        state.PauseTiming();
        Object::Destroy(root);
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_WidgetChain)->ArgNames({"links", "dump"})->Args({1'000, 0})->Args({1'000, 1})->Unit(benchmark::kMicrosecond);

struct PlainLink
{
    std::string name;
    std::string text;
    float alpha = 1.0f;
    PlainLink* parent = nullptr;
    std::vector<std::unique_ptr<PlainLink>> children;
};

void DumpPlain(const PlainLink& i_Link, float i_ParentAlpha, int i_Level, std::string& o_Out)
{
    const float alpha = i_ParentAlpha * i_Link.alpha;
    if (alpha > 0.0f)
    {
        o_Out.append(static_cast<size_t>(i_Level) * 2, ' ');
        o_Out += "Label '" + i_Link.name + "' text=\"" + i_Link.text + "\"\n";
    }
    for (const auto& child : i_Link.children)
        DumpPlain(*child, alpha, i_Level + 1, o_Out);
}

void BM_PlainChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool dump = state.range(1) != 0;
    std::unique_ptr<PlainLink> root;
    auto build = [&] {
        root = std::make_unique<PlainLink>();
        root->name = "pnl_chain";
        PlainLink* parent = root.get();
        for (int i = 0; i < n; ++i)
        {
            parent->children.push_back(std::make_unique<PlainLink>(PlainLink{"lbl_link", "link", 1.0f, parent, {}}));
            parent = parent->children.back().get();
        }
    };
    if (dump)
        build();
    size_t bytes = 0;
    for (auto _ : state)
    {
        if (dump)
        {
            std::string out;
            DumpPlain(*root, 1.0f, 0, out);
            bytes += out.size();
            continue;
        }
        build();
        state.PauseTiming();
        // Taken apart from the leaf up: a recursive destructor a thousand deep is not the peer.
        while (root && !root->children.empty())
        {
            PlainLink* link = root.get();
            while (!link->children.front()->children.empty())
                link = link->children.front().get();
            link->children.clear();
        }
        root.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_PlainChain)->ArgNames({"links", "dump"})->Args({1'000, 0})->Args({1'000, 1})->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
