// The game executable: starts the engine and runs the frame loop, headless for now.
#include "app/common/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "base/UserDirs.h"
#include "game/session/launch/ksVogRemoteConfig.h"
#include "game/session/scene/ksSessionScenes.h"
#include "platform/backend/BackendClient.h"
#include "platform/facebook/FacebookSdk.h"
#include "service/BackendService.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

namespace
{
std::atomic<bool> s_Interrupted{false};

void OnSignal(int) { s_Interrupted = true; }

// The game's back end: the address given with --backend, else the local service started in
// this process over a database in the user's data folder, so a fresh machine plays offline.
std::unique_ptr<BackendService> StartBackend(const std::string& i_Address)
{
    if (!i_Address.empty())
    {
        BackendClient::SetServiceAddress(i_Address);
        return nullptr;
    }
    const std::filesystem::path dir = UserDirs::Program(UserDirs::Kind::Data);
    std::filesystem::create_directories(dir);
    BackendService::Config config;
    config.databasePath = (dir / "service.db").string();
    config.facebookSecret = FacebookSdk::Get().TokenSecret();
    auto service = std::make_unique<BackendService>(config);
    std::string error;
    if (!service->Start(&error))
        throw std::runtime_error("cannot start the local back-end service: " + error);
    BackendClient::SetServiceAddress(service->address());
    return service;
}

int RunGame(int argc, char** argv)
{
    CLI::App app{"Kestrune: a shooting-range game of scoped rifles, targets and replays."};
    app.set_version_flag("--version", std::string("kestrune ") + KS_VERSION);
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string backend;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--backend", backend, "Address of a standalone kestrune-service (http://host:port); the game starts its own when empty");
    app.add_option("--data", dataDir, "Folder of the game's built-in data")->check(CommandLine::ExistingFolder());
    if (const auto status = CommandLine::Parse(app, "kestrune", argc, argv))
        return *status;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    const std::unique_ptr<BackendService> service = StartBackend(backend);
    // The launch's remote configuration is served by the same host as the back end.
    ksVogRemoteConfig::s_StorageBaseUrl = (service ? service->address() : backend) + ksVogRemoteConfig::s_RemoteConfigPath;

    Engine::Config config;
    config.dataDir = dataDir;
    Engine engine(config);
    engine.RegisterScene("PreWarm", [](Scene&) {});
    // The game's start: "Launch", then "Bootstrap", then "Login".
    ksSessionScenes::Register(engine);
    engine.LoadScene(ksSessionScenes::s_LaunchScene);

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
