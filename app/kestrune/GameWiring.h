// How the game's executable puts the game together: its scenes, the local back-end service and
// the hosts it is asked for. The tests that run the game as the executable does (the gallery's
// layout check, the road through the window) wire it with these same functions.
#pragma once

#include "engine/core/Engine.h"
#include "game/devtools/gallery/ksGallery.h"
#include "game/devtools/testscenes/ksDevTestsScene.h"
#include "game/match/scene/ksEndMatchScene.h"
#include "game/match/scene/ksGameScene.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/session/launch/ksVogRemoteConfig.h"
#include "game/session/scene/ksAssetDownloadScene.h"
#include "game/session/scene/ksSessionScenes.h"
#include "game/session/signin/ksSignIn.h"
#include "platform/apple/AppleAuth.h"
#include "platform/backend/BackendClient.h"
#include "platform/facebook/FacebookSdk.h"
#include "service/BackendService.h"
#include "service/game/GameEnvironment.h"
#include "service/game/GameFunctions.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>

namespace GameWiring
{
// Every scene of the game, by name; the start is "Launch", then "Bootstrap", then "Login".
inline void RegisterScenes(Engine& io_Engine)
{
    io_Engine.RegisterScene("PreWarm", [](Scene&) {});
    ksSessionScenes::Register(io_Engine);
    ksAssetDownloadScene::Register(io_Engine);
    ksGameScene::Register(io_Engine);
    ksMainMenuScene::Register(io_Engine);
    ksEndMatchScene::Register(io_Engine);
    ksDevTestsScene::Register(io_Engine);
}

// The launch's remote configuration is served by the same host as the back end; Facebook is a
// stand-in here, so its profile pictures are asked of that host too, not of the real Graph API.
inline void UseBackendHost(const std::string& i_Address)
{
    BackendClient::SetServiceAddress(i_Address);
    ksVogRemoteConfig::s_StorageBaseUrl = i_Address + ksVogRemoteConfig::s_RemoteConfigPath;
    ksSignIn::s_FacebookGraphBaseUrl = i_Address + "/graph/";
}

// The local service, started in this process over a database in i_Folder and answering on a
// free loopback port, so a fresh machine plays offline. Its rules draw from i_Rules when given
// (its clock and random source), else from the system's.
inline std::unique_ptr<BackendService> StartLocalService(const std::filesystem::path& i_Folder, std::shared_ptr<GameEnvironment> i_Rules = nullptr)
{
    std::filesystem::create_directories(i_Folder);
    BackendService::Config config;
    config.databasePath = (i_Folder / "service.db").string();
    config.facebookSecret = FacebookSdk::Get().TokenSecret();
    config.appleSecret = AppleAuthPlatform::Get().TokenSecret();
    auto service = std::make_unique<BackendService>(config);
    if (i_Rules)
        RegisterGameServerFunctions(service->cloudFunctions(), std::move(i_Rules));
    std::string error;
    if (!service->Start(&error))
        throw std::runtime_error("cannot start the local back-end service: " + error);
    return service;
}

// The service's rules over the real clock and a random source that draws the same numbers in
// every run, so the same calls get the same wheel spins, crates and opponents.
inline std::shared_ptr<GameEnvironment> RepeatableRules(uint64_t i_Seed)
{
    auto rules = GameEnvironment::System();
    auto source = std::make_shared<std::pair<std::mutex, std::mt19937_64>>();
    source->second.seed(i_Seed);
    rules->random = [source](uint64_t i_Bound) {
        std::lock_guard lock(source->first);
        return std::uniform_int_distribution<uint64_t>(0, i_Bound - 1)(source->second);
    };
    return rules;
}

// The gallery's hold on the game: the scenes, and a local service of its own per folder whose
// draws repeat from run to run, so each run shows the same screens.
inline ksGallery::Host GalleryHost()
{
    ksGallery::Host host;
    host.registerScenes = &RegisterScenes;
    host.startBackend = [](const std::filesystem::path& i_Folder) -> std::shared_ptr<void> {
        std::shared_ptr<BackendService> service = StartLocalService(i_Folder, RepeatableRules(20261228));
        UseBackendHost(service->address());
        return service;
    };
    return host;
}
}
