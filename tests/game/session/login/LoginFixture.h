#pragma once
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksUI.h"
#include "game/session/launch/ksVogRemoteConfig.h"
#include "game/session/login/ksNewLoginFSM.h"
#include "game/session/scene/ksSessionScenes.h"
#include "game/session/signin/ksSignIn.h"
#include "platform/ads/MobileAds.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/apple/AppleAuth.h"
#include "platform/backend/BackendClient.h"
#include "platform/facebook/FacebookSdk.h"
#include "service/BackendService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

// The game from its bootstrap to the login scene against the local service in this process.
class LoginFixture : public ::testing::Test
{
protected:
    static constexpr const char* kFacebookSecret = "login-test-facebook-secret";
    static constexpr const char* kAppleSecret = "login-test-apple-secret";

    void SetUp() override
    {
        static int s_Counter = 0;
        m_Dir = std::filesystem::temp_directory_path() / ("ks_login_" + std::to_string(::getpid()) + "_" + std::to_string(s_Counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            ::setenv(name, m_Dir.c_str(), 1);
        // Tokens are signed with the game's clock and checked by the service with the real one.
        clock.SetUtcNow(DateTime::FromUnixMilliseconds(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
        FacebookSdk::Get().Reset();
        FacebookSdk::Get().SetTokenSecret(kFacebookSecret);
        AppleAuthPlatform::Get().Reset();
        AppleAuthPlatform::Get().SetTokenSecret(kAppleSecret);
        // Ads load only where a test asks for them, so no start interstitial shows by chance.
        MobileAds::Get().Reset();
        MobileAds::Script ads;
        ads.answerLoads = false;
        MobileAds::Get().SetScript(ads);
        AnalyticsSdk::Get().SetLogPath("");
        AnalyticsSdk::Get().ClearEvents();

        BackendService::Config config;
        config.databasePath = (m_Dir / "service.db").string();
        config.facebookSecret = kFacebookSecret;
        config.appleSecret = kAppleSecret;
        m_Service = std::make_unique<BackendService>(config);
        std::string error;
        ASSERT_TRUE(m_Service->Start(&error)) << error;
        BackendClient::SetServiceAddress(m_Service->address());
        // No picture host: the profile picture's download fails at once.
        ksSignIn::s_FacebookGraphBaseUrl = m_Service->address() + "/graph/";

        // The settings store outlives an engine: each test starts from an empty one.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        GameSettings::DeleteAllMain();
        GameSettings::SaveMain();
        // The guest id and the analytics switch are developer options, read when the flow
        // enters its sign-in; the bootstrap sets them from its configuration first.
        m_SceneLoaded = engine.onSceneLoaded.Subscribe([this](Scene* i_Scene, LoadSceneMode) {
            if (i_Scene && i_Scene->name() == "Login")
            {
                ksGameOptions::forceCustomIdMain(true);
                ksGameOptions::forcedCustomIdMain(m_GuestId);
                ksGameOptions::sendGAEventsMain(true);
            }
        });
        ksSessionScenes::Register(engine);
        for (const char* scene : {"TestMenu"})
            engine.RegisterScene(scene, [](Scene&) {});
    }

    void TearDown() override
    {
        ksVogRemoteConfig::s_StorageBaseUrl.clear();
        if (m_Service)
            m_Service->Stop();
        std::filesystem::remove_all(m_Dir);
    }

    // Settings stored before the game starts, as an earlier run would have left them.
    void StoreSettings(const std::map<std::string, int>& i_Ints)
    {
        GameSettings::InitializeMain();
        for (const auto& [key, value] : i_Ints)
            GameSettings::SetIntMain(key, value);
        GameSettings::SaveMain();
    }

    // The SDK stand-ins and the service answer from threads of their own: a frame leaves them
    // a little wall time.
    bool StepUntil(const std::function<bool()>& i_Done, int i_MaxFrames = 3000)
    {
        return engine.StepUntil(
            [&] {
                if (i_Done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            i_MaxFrames);
    }

    bool ActiveIs(const std::string& i_Name) const { return engine.activeScene() && engine.activeScene()->name() == i_Name; }

    // Runs the bootstrap into the login scene; the guest id is forced to i_GuestId so each
    // test has its own.
    ksNewLoginFSM* StartLogin(const std::string& i_GuestId)
    {
        m_GuestId = i_GuestId;
        EXPECT_TRUE(engine.LoadScene("Bootstrap"));
        if (!StepUntil([&] { return ActiveIs("Login") && Flow() != nullptr; }))
            return nullptr;
        engine.Step(kFrame);
        return Flow();
    }

    ksNewLoginFSM* Flow() const { return engine.FindObjectOfType<ksNewLoginFSM>(); }
    ksNewLoginFSMState State() const { return Flow() ? Flow()->fsm().currentState() : ksNewLoginFSMState::None; }
    ksPnlDialog* Dialog() const { return Flow() ? Flow()->dialog() : nullptr; }
    bool DialogOpen() const { return Dialog() && ksUI::IsOpened(Dialog()); }
    std::string EntryLabel(int i_Index) const
    {
        ksDialogEntry* entry = Dialog() ? Dialog()->GetEntry(i_Index) : nullptr;
        return entry ? entry->gameObject()->name() : std::string();
    }
    void ChooseEntry(int i_Index) { Dialog()->GetEntry(i_Index)->onEntrySelectedEvent().Raise(Dialog()->GetEntry(i_Index)); }
    void CloseDialog() { Dialog()->closeCallback()(); }

    // Makes the account a returning player would have (before the game starts), and returns its
    // id; the client is logged out again.
    std::string CreateAccount(const std::string& i_Login, nlohmann::json i_Request)
    {
        BackendClient::SetTitleId("KESTRUNE");
        i_Request["CreateAccount"] = true;
        bool done = false;
        std::string playFabId;
        BackendClient::Call(i_Login, i_Request, [&](const nlohmann::json& i_Result) {
            playFabId = i_Result.value("PlayFabId", "");
            done = true;
        }, [&](const BackendError& i_Error) {
            ADD_FAILURE() << i_Error.errorName;
            done = true;
        });
        EXPECT_TRUE(StepUntil([&] { return done; }, 2000));
        BackendClient::ForgetAllCredentials();
        return playFabId;
    }
    std::string CreateGuest(const std::string& i_GuestId) { return CreateAccount("LoginWithCustomID", {{"CustomId", i_GuestId}}); }

    std::vector<std::string> DesignEvents() const
    {
        std::vector<std::string> ids;
        for (const nlohmann::json& event : AnalyticsSdk::Get().events())
            if (event.value("type", "") == "design")
                ids.push_back(event.value("id", ""));
        return ids;
    }
    bool HasEvent(const std::string& i_Id) const
    {
        const auto events = DesignEvents();
        return std::find(events.begin(), events.end(), i_Id) != events.end();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path m_Dir;
    std::unique_ptr<BackendService> m_Service;
    std::string m_GuestId;
    EventToken m_SceneLoaded;
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
