// The game executable: starts the engine and runs the frame loop, headless for now.
#include "app/common/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <iostream>

namespace
{
std::atomic<bool> s_Interrupted{false};

void OnSignal(int) { s_Interrupted = true; }

int RunGame(int argc, char** argv)
{
    CLI::App app{"Kestrune: a shooting-range game of scoped rifles, targets and replays."};
    app.set_version_flag("--version", std::string("kestrune ") + KS_VERSION);
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--data", dataDir, "Folder of the game's built-in data")->check(CommandLine::ExistingFolder());
    if (const auto status = CommandLine::Parse(app, "kestrune", argc, argv))
        return *status;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Engine::Config config;
    config.dataDir = dataDir;
    Engine engine(config);
    engine.RegisterScene("PreWarm", [](Scene&) {});
    // A session restart opens the login scene; it stays empty until the login flow lands.
    engine.RegisterScene("Login", [](Scene&) {});
    engine.LoadScene("PreWarm");

    if (!headless)
        Log::Info("kestrune: no window yet, running headless; Ctrl-C stops");

    constexpr float kFrame = 1.0f / 60.0f;
    for (int frame = 0; (frames < 0 || frame < frames) && !s_Interrupted && !engine.quitRequested(); ++frame)
        engine.Step(kFrame);
    return 0;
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
