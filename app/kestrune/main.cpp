// The game executable: starts the engine and runs the frame loop in a window, or headless.
#include "app/common/CommandLine.h"
#include "app/kestrune/GameWiring.h"
#include "engine/core/Engine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/time/FrameRate.h"
#include "engine/time/FrameTimer.h"
#include "engine/input/sdl/SdlEventPump.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "base/UserDirs.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "game/session/scene/ksSessionScenes.h"
#include "service/BackendService.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include "BuildConfig.h"

namespace
{
std::atomic<bool> s_Interrupted{false};

void OnSignal(int) { s_Interrupted = true; }

// The game's back end: the address given with --backend, else the local service started in
// this process over a database in the user's data folder, so a fresh machine plays offline.
std::unique_ptr<BackendService> StartBackend(const std::string& i_Address)
{
    std::unique_ptr<BackendService> service;
    if (i_Address.empty())
        service = GameWiring::StartLocalService(UserDirs::Program(UserDirs::Kind::Data));
    GameWiring::UseBackendHost(service ? service->address() : i_Address);
    return service;
}

int RunGame(int argc, char** argv)
{
    CLI::App app{"Kestrune: a shooting-range game of scoped rifles, targets and replays."};
    app.set_version_flag("--version", std::string("kestrune ") + KS_VERSION);
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string screenshot;
    std::string backend;
    std::string gallery;
    std::string galleryScreens;
    bool match = false;
    bool unpaced = false;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_flag("--unpaced", unpaced, "Run frames as fast as they go, each 1/60 s of game time, instead of at the real clock's pace (tools)");
    app.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--backend", backend, "Address of a standalone kestrune-service (http://host:port); the game starts its own when empty");
    app.add_option("--data", dataDir, "Folder of the game's built-in data")->check(CommandLine::ExistingFolder());
    app.add_option("--screenshot", screenshot, "Write the last frame drawn as PNG to this file (with --frames)");
    app.add_option("--gallery", gallery, "Write each screen's and dialog's picture and widget list into this folder, then exit");
    app.add_option("--gallery-screens", galleryScreens, "With --gallery: only the screens whose names hold one of these comma-separated parts");
    app.add_flag("--match", match, "For developers: after the sign-in, play a ranked match on its own instead of opening the menu");
    if (const auto status = CommandLine::Parse(app, "kestrune", argc, argv))
        return *status;
    if (!gallery.empty())
        return ksGallery::Main({.outputDir = gallery, .dataDir = dataDir, .only = galleryScreens}, GameWiring::GalleryHost());

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    const std::unique_ptr<BackendService> service = StartBackend(backend);
    // Without a window nobody can read the privacy notice: a headless run goes on to the login
    // without accepting it for anyone, and the next run with a window asks.
    ksVogPrivacy::s_NoticeCanShow = !headless;
    ksSessionScenes::s_SkipMenu = match;

    Engine::Config config;
    config.dataDir = dataDir;
    if (!headless)
        // Sound through the mixer; without an audio device the game plays on silently.
        config.audioBackend = []() -> std::unique_ptr<AudioBackend> {
            std::string error;
            auto backend = SdlAudioBackend::Create(&error);
            if (!backend)
                Log::Warning("kestrune: no sound (" + error + ")");
            return backend;
        };
    Engine engine(config);
    GameWiring::RegisterScenes(engine);
    engine.LoadScene(ksSessionScenes::s_LaunchScene);

    if (headless && !screenshot.empty())
    {
        std::cerr << "kestrune: --screenshot needs the window (drop --headless)\n";
        return 2;
    }
    std::unique_ptr<SdlRenderer> window;
    if (!headless)
    {
        SdlRenderer::Config windowConfig;
        Screen::SetSize(windowConfig.width, windowConfig.height);
        Screen::SetFullScreen(false);
        std::string error;
        window = SdlRenderer::Create(windowConfig, &error);
        if (!window)
        {
            std::cerr << "kestrune: cannot open the window (" << error << "); --headless runs without one\n";
            return 1;
        }
        engine.AddSystem(window.get());
    }

    // Game time follows the real clock; the bootstrap sets the sync and the frame rate the
    // loop keeps. In the background the game only waits for the window to come back.
    constexpr double kPausedInterval = 0.1;
    FrameTimer timer(engine.clock(), !unpaced);
    for (int frame = 0; (frames < 0 || frame < frames) && !s_Interrupted && !engine.quitRequested(); ++frame)
    {
        if (window)
            SdlEventPump::Pump();
        const double interval = window && SdlEventPump::away()
                                    ? kPausedInterval
                                    : FrameTimer::IntervalFor(FrameRate::vSyncCount(), FrameRate::targetFrameRate(), window ? window->refreshRate() : 0, window != nullptr);
        const float delta = timer.NextDelta(interval);
        // Only the frame that --screenshot writes is read back: reading is slow.
        if (window)
            window->keepFrames = !screenshot.empty() && (frames < 0 || frame == frames - 1);
        engine.Step(delta);
    }

    int status = 0;
    if (window && !screenshot.empty())
    {
        std::string error;
        if (!window->lastFrame())
        {
            std::cerr << "kestrune: no frame was drawn for --screenshot (use --frames 1 or more)\n";
            status = 1;
        }
        else if (!SdlRenderer::WritePng(*window->lastFrame(), screenshot, &error))
        {
            std::cerr << "kestrune: " << error << "\n";
            status = 1;
        }
    }
    if (window)
    {
        engine.RemoveSystem(window.get());
    }
    return status;
}
}

int main(int argc, char** argv)
{
    // Whatever escapes the game (no home folder to keep its files in, say) ends it with one
    // line saying why instead of an abort.
    try
    {
        return RunGame(argc, argv);
    }
    catch (const std::exception& e)
    {
        std::cerr << "kestrune: " << e.what() << "\n";
        return 1;
    }
}
