// The game in its window (SDL's offscreen driver at 1280x720 unless SDL_VIDEODRIVER names
// another, e.g. x11 under Xvfb; the renderer SDL picks or its software one), driven as the
// gallery drives it:
// - the heap in use over a run of ranked matches, from the home screen back to it each time
//   (the peer: the same run with the software renderer, and without any window);
// - frames of the unchanged home screen: their allocations, their time, and the processor
//   share of seconds of such frames paced to a 60 Hz display (the peer: the same frames drawn
//   whether or not anything changed).
// The global allocation functions below are replaced on purpose, to count allocations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "bench/BenchSupport.h"
#include "app/kestrune/GameWiring.h"
#include "engine/core/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/time/FrameTimer.h"
#include "game/devtools/gallery/ksGalleryDriver.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/ranges/ksUICategoryButton.h"
#include "game/screens/ranges/ksUIScenery.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace
{
std::atomic<long> s_Allocations{0};
thread_local bool s_Counting = false; // only the frame loop's own allocations count
using MenuState = ksMainMenuFSMState;

// The heap in use: the sanitizers' count when they own the heap, else the C library's.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
double HeapMiB()
{
    const size_t bytes = __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

enum class Window
{
    None,     // headless
    Default,  // what SDL picks: its GL renderer where there is one
    Software, // SDL's software renderer
};

// A driver over a folder of its own, its window drawing every frame (or none).
struct Run
{
    explicit Run(Window i_Window, const char* i_Name)
        : folder(std::filesystem::temp_directory_path() / (std::string("ks_bench_window_") + i_Name + "_" + std::to_string(::getpid()))),
          driver(GameWiring::GalleryHost(), options(), ksGallery::Size{}, folder), window(i_Window)
    {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0); // a display named beforehand is used instead
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (i_Window == Window::Software)
            ::setenv("SDL_RENDER_DRIVER", "software", 1);
        else
            ::unsetenv("SDL_RENDER_DRIVER");
        std::filesystem::remove_all(folder);
    }
    ~Run()
    {
        if (drawing)
            driver.engine().RemoveSystem(&driver.renderer());
        driver.Stop();
        std::filesystem::remove_all(folder);
    }
    static ksGallery::Options options() { return {}; }

    bool Home()
    {
        if (drawing && driver.running())
            driver.engine().RemoveSystem(&driver.renderer());
        drawing = false;
        if (!driver.Home())
            return false;
        if (window != Window::None)
        {
            driver.engine().AddSystem(&driver.renderer());
            drawing = true;
        }
        return true;
    }

    // From home, a ranked match on the first range, shot at the target's centre, to its end.
    bool PlayMatch()
    {
        ksMainMenuFSM* menu = driver.Menu();
        ksPnlCategorySelection* categories = menu ? menu->m_Pnl_CategorySelection.Get() : nullptr;
        if (!categories || !categories->m_IronButton || !ksGalleryDriver::Press(categories->m_IronButton->m_Button.Get()))
            return false;
        if (!driver.StepUntil([&] { return driver.MenuAt(MenuState::ScenerySelection); }, 600))
            return false;
        ksPnlScenerySelection* ranges = driver.Menu()->m_Pnl_ScenerySelection.Get();
        ksUIScenery* card = ranges ? ranges->GetScenery(Kestrune::GameCategory::Iron, "Scenario01") : nullptr;
        if (!card || !ksGalleryDriver::Press(card->m_SelectionButton.Get()))
            return false;
        return driver.StepUntil([&] {
            if (driver.EndMatch() && driver.EndMatch()->fsm().currentState() == ksEndMatchFSMState::Idle)
                return true;
            driver.ShootOnce();
            return false;
        }, 60000);
    }

    std::filesystem::path folder;
    ksGalleryDriver driver;
    Window window;
    bool drawing = false;
};

void BM_WindowHeapOverMatches(benchmark::State& state)
{
    const auto window = static_cast<Window>(state.range(0));
    const int matches = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        Run run(window, "matches");
        if (!run.Home())
        {
            state.SkipWithError("the home screen was not reached");
            return;
        }
        double first = 0.0;
        double peak = 0.0;
        for (int i = 0; i < matches; ++i)
        {
            if (!run.PlayMatch() || !run.Home())
            {
                state.SkipWithError(("match " + std::to_string(i + 1) + " did not end at home").c_str());
                return;
            }
            const double heap = HeapMiB();
            if (i == 0)
                first = heap;
            peak = std::max(peak, heap);
        }
        state.counters["heap_after_first_MiB"] = first;
        state.counters["heap_after_last_MiB"] = HeapMiB();
        state.counters["heap_peak_MiB"] = peak;
        state.counters["growth_MiB"] = HeapMiB() - first;
    }
}
// Window: 0 none, 1 SDL's pick (GL), 2 software.
BENCHMARK(BM_WindowHeapOverMatches)
    ->ArgNames({"window", "matches"})
    ->Args({1, 20})
    ->Args({2, 20})
    ->Args({0, 20})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_IdleHomeFrame(benchmark::State& state)
{
    Run run(static_cast<Window>(state.range(0)), "idle");
    if (!run.Home())
    {
        state.SkipWithError("the home screen was not reached");
        return;
    }
    SdlRenderer& renderer = run.driver.renderer();
    renderer.skipUnchangedFrames = state.range(1) != 0;
    Engine& engine = run.driver.engine();
    run.driver.Settle();

    // Frames paced as the game paces them on a 60 Hz display with sync on; the first seconds
    // let the work the home screen's arrival started (its service calls, replays) end.
    SystemClock clock;
    FrameTimer timer(clock);
    const double interval = FrameTimer::IntervalFor(1, 60, 60, true);
    auto paced = [&](double i_Seconds) {
        const double start = clock.RealtimeSeconds();
        while (clock.RealtimeSeconds() - start < i_Seconds)
            engine.Step(std::min(timer.NextDelta(interval), ksGalleryDriver::s_Frame));
    };
    paced(3.0);

    // Two seconds of frames, the ones drawn now and then among them.
    constexpr int kCounted = 120;
    const long before = s_Allocations.load();
    s_Counting = true;
    for (int i = 0; i < kCounted; ++i)
        engine.Step(ksGalleryDriver::s_Frame);
    s_Counting = false;
    const double allocations = static_cast<double>(s_Allocations.load() - before) / kCounted;

    const double cpuStart = BenchProcessCpuSeconds();
    const double wallStart = clock.RealtimeSeconds();
    paced(2.0);
    const double share = (BenchProcessCpuSeconds() - cpuStart) / (clock.RealtimeSeconds() - wallStart);

    for (auto _ : state)
        engine.Step(ksGalleryDriver::s_Frame);
    state.counters["allocations_per_frame"] = allocations;
    state.counters["cpu_share_at_60Hz"] = share;
}
// Window: 1 SDL's pick (GL), 2 software; skip: whether unchanged frames are left undrawn.
BENCHMARK(BM_IdleHomeFrame)
    ->ArgNames({"window", "skip"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
}

void* operator new(std::size_t i_Size)
{
    if (s_Counting)
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(i_Size ? i_Size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t i_Size) { return operator new(i_Size); }
void operator delete(void* i_Pointer) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer) noexcept { std::free(i_Pointer); }
void operator delete(void* i_Pointer, std::size_t) noexcept { std::free(i_Pointer); }
void operator delete[](void* i_Pointer, std::size_t) noexcept { std::free(i_Pointer); }

BENCHMARK_MAIN();
