// The road of a player, played through the window: the game as its executable wires it, against
// its local service, drawn by the SDL renderer into SDL's offscreen window, and played only with
// SDL mouse and key events at the places where the player sees the buttons. Nothing presses a
// button, aims or raises an event for the player.
#include "WindowPlayer.h"

#include "app/kestrune/GameWiring.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/devtools/gallery/ksGalleryDriver.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "platform/ads/MobileAds.h"
#include "platform/webview/WebViewObject.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unistd.h>
#include <vector>

using MenuState = ksMainMenuFSMState;

namespace
{
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// What the player hears, scene by scene: the clips the game starts and the loudness of what the
// mixer sends to the audio device (SDL's disk driver writes the same stream to a file). The
// mixed stream is measured on the audio thread, so it is kept under a lock.
class Ears
{
public:
    struct Heard
    {
        std::set<std::string> clips;
        double squares = 0.0;
        long samples = 0;
        double rms() const { return samples ? std::sqrt(squares / static_cast<double>(samples)) : 0.0; }
    };

    void SetScene(const std::string& i_Scene)
    {
        std::lock_guard lock(m_Lock);
        m_Scene = i_Scene;
    }
    void Started(const std::string& i_Clip)
    {
        std::lock_guard lock(m_Lock);
        m_Heard[m_Scene].clips.insert(i_Clip);
    }
    void Mixed(const int16_t* i_Samples, int i_Count)
    {
        double squares = 0.0;
        for (int i = 0; i < i_Count; ++i)
            squares += (i_Samples[i] / 32768.0) * (i_Samples[i] / 32768.0);
        std::lock_guard lock(m_Lock);
        Heard& heard = m_Heard[m_Scene];
        heard.squares += squares;
        heard.samples += i_Count;
    }
    std::map<std::string, Heard> heard() const
    {
        std::lock_guard lock(m_Lock);
        return m_Heard;
    }

private:
    mutable std::mutex m_Lock;
    std::string m_Scene = "none";
    std::map<std::string, Heard> m_Heard;
};

// The window's own audio, listened to: every clip the game starts is noted under the scene
// that is running, and the mixer's output is measured before it reaches the device.
class ListenedAudio final : public AudioBackend
{
public:
    ListenedAudio(std::unique_ptr<SdlAudioBackend> i_Device, Ears& io_Ears, const std::function<std::string()>& i_Scene)
        : m_Device(std::move(i_Device)), m_Ears(io_Ears), m_Scene(i_Scene)
    {
        Mix_SetPostMix(
            [](void* i_Ears, Uint8* i_Stream, int i_Bytes) {
                static_cast<Ears*>(i_Ears)->Mixed(reinterpret_cast<const int16_t*>(i_Stream), i_Bytes / 2);
            },
            &m_Ears);
    }
    ~ListenedAudio() override { Mix_SetPostMix(nullptr, nullptr); }

    void OnPlay(const AudioSource& i_Source) override
    {
        m_Ears.SetScene(m_Scene());
        if (i_Source.clip)
            m_Ears.Started(i_Source.clip->name.empty() ? "(unnamed)" : i_Source.clip->name);
        m_Device->OnPlay(i_Source);
    }
    void OnStop(const AudioSource& i_Source) override { m_Device->OnStop(i_Source); }
    void Mix(const std::vector<AudioSource*>& i_Sources) override
    {
        m_Ears.SetScene(m_Scene());
        m_Device->Mix(i_Sources);
    }

private:
    std::unique_ptr<SdlAudioBackend> m_Device;
    Ears& m_Ears;
    std::function<std::string()> m_Scene;
};

class WindowRoad : public ::testing::Test
{
protected:
    // The road heard through SDL's disk audio driver, or played with the silent one.
    bool m_Listen = false;
    Ears m_Ears;

    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() /
                ("ks_window_road_" + std::to_string(::getpid()) + "_" + TestName());
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            ::setenv(name, m_Dir.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", m_Listen ? "disk" : "dummy", 1);
        ::setenv("SDL_DISKAUDIOFILE", (m_Dir / "heard.raw").c_str(), 1);
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        // The privacy page's link opens no browser here; adverts, which come at wall-clock
        // moments of their own, stay away so that each run plays the same.
        WebViewObject::SetLauncher([](const std::string&) { return true; });
        MobileAds::Get().Reset();
        MobileAds::Script ads;
        ads.answerLoads = false;
        MobileAds::Get().SetScript(ads);
        ksVogPrivacy::s_NoticeCanShow = true;

        // The service's draws repeat, so the wheel and the opponents are the same in every run.
        m_Service = GameWiring::StartLocalService(m_Dir, GameWiring::RepeatableRules(7));
        GameWiring::UseBackendHost(m_Service->address());

        Screen::SetSize(kWidth, kHeight);
        Screen::SetFullScreen(false);
        m_Clock.SetUtcNow(DateTime::FromUnixMilliseconds(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
        Engine::Config config;
        config.clock = &m_Clock;
        config.audioBackend = [this]() -> std::unique_ptr<AudioBackend> {
            std::string error;
            std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Create(&error);
            if (!m_Listen || !device)
            {
                EXPECT_FALSE(m_Listen) << error;
                return device;
            }
            return std::make_unique<ListenedAudio>(std::move(device), m_Ears, [this] {
                return m_Engine && m_Engine->activeScene() ? m_Engine->activeScene()->name() : std::string("none");
            });
        };
        m_Engine = std::make_unique<Engine>(config);
        GameWiring::RegisterScenes(*m_Engine);
        m_Loads = m_Engine->onSceneLoaded.Subscribe([this](Scene* i_Scene, LoadSceneMode) {
            if (i_Scene && i_Scene->name() == "Login" && !m_GuestId.empty())
            {
                ksGameOptions::forceCustomIdMain(true);
                ksGameOptions::forcedCustomIdMain(m_GuestId);
            }
        });

        SdlRenderer::Config window;
        window.width = kWidth;
        window.height = kHeight;
        window.vsync = false;
        window.hidden = true;
        std::string error;
        m_Window = SdlRenderer::Create(window, &error);
        ASSERT_TRUE(m_Window) << error;
        m_Player = std::make_unique<WindowPlayer>(*m_Engine, *m_Window);
    }

    // The running test's name, fit for a file name (a table's case is "Name/Case").
    static std::string TestName()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    void TearDown() override
    {
        m_Player.reset();
        m_Window.reset();
        m_Engine.reset();
        m_Service.reset();
        std::filesystem::remove_all(m_Dir);
    }

    // A player who played before: an account of its guest id, today's wheel taken already.
    void MakeReturningPlayer()
    {
        m_GuestId = "window-road-returning";
        BackendClient::SetTitleId("KESTRUNE");
        Ask("LoginWithCustomID", {{"CustomId", m_GuestId}, {"CreateAccount", true}});
        Ask("ExecuteCloudScript", {{"FunctionName", "CheckLastLogin"}, {"FunctionParameter", nlohmann::json::object()}});
        BackendClient::ForgetAllCredentials();
    }
    void Ask(const std::string& i_Operation, const nlohmann::json& i_Request)
    {
        bool done = false;
        BackendClient::Call(
            i_Operation, i_Request, [&](const nlohmann::json&) { done = true; },
            [&](const BackendError& i_Error) {
                ADD_FAILURE() << i_Operation << ": " << i_Error.errorName;
                done = true;
            });
        ASSERT_TRUE(m_Player->FrameUntil([&] { return done; }, 2000)) << i_Operation;
    }

    void Launch() { m_Engine->LoadScene("Launch"); }

    // Settings an earlier run of this device left.
    void StoreSettings(const std::map<std::string, int>& i_Ints)
    {
        GameSettings::InitializeMain();
        for (const auto& [key, value] : i_Ints)
            GameSettings::SetIntMain(key, value);
        GameSettings::SaveMain();
    }

    bool ActiveIs(const std::string& i_Scene) const { return m_Engine->activeScene() && m_Engine->activeScene()->name() == i_Scene; }
    template <typename T>
    T* Live() const
    {
        return ksGalleryDriver::LiveIn<T>(*m_Engine);
    }
    MenuState Menu() const
    {
        const ksMainMenuFSM* menu = Live<ksMainMenuFSM>();
        return menu && !menu->fsm().isInTransition() ? menu->currentState() : MenuState::None;
    }

    // Presses what the player sees: a button showing the text, or a glyph button by its name;
    // it must be the one a press at its centre reaches.
    void PressButton(const std::string& i_Text, int i_WaitFrames = 600) { Press(m_Player->WaitForButton(i_Text, i_WaitFrames), "\"" + i_Text + "\""); }
    void PressNamed(const std::string& i_Name, int i_WaitFrames = 600) { Press(m_Player->WaitForNamed(i_Name, i_WaitFrames), i_Name); }
    void Press(const ksWidgetRecord* i_Button, const std::string& i_What)
    {
        ASSERT_NE(i_Button, nullptr) << "no button " << i_What << " to see on the screen; pressable there:\n" << m_Player->Describe();
        ASSERT_EQ(i_Button->hitAtCentre, i_Button->path) << i_What << " is covered where the player presses it";
        m_Player->Click(*i_Button);
    }

    // Where a world point shows, through the eye's camera.
    static Vector2 OnScreen(Vector3 i_World)
    {
        const SceneObject* eye = SceneObject::Find("MainCamera");
        const Vector3 at = eye->GetComponent<Camera>()->WorldToScreenPoint(i_World);
        return {at.x, at.y};
    }

    // One turn as a player takes it: drags on a free part of the view until the sight sits on the
    // target's face, then the fire button.
    void AimAndFire()
    {
        ksMatchFSM* match = Live<ksMatchFSM>();
        ASSERT_TRUE(match && match->activeTarget());
        const ksPlayer* rig = m_Engine->FindObjectOfType<ksPlayer>();
        ASSERT_NE(rig, nullptr);
        const ksTargetObject& target = *match->activeTarget();
        const Vector3 centre = target.transform().position();
        const float faceRadius = (OnScreen(centre + Vector3{0, 0.5f * target.appliedScale(), 0}) - OnScreen(centre)).magnitude();
        const auto error = [&] { return OnScreen(centre) - OnScreen(rig->position() + rig->direction() * (centre - rig->position()).magnitude()); };
        const Vector2 view{kWidth * 0.5f, kHeight * 0.5f};
        for (int drags = 0; drags < 8 && error().magnitude() > 0.4f * faceRadius; ++drags)
            m_Player->Drag(view, view + error() * 0.8f, 15);
        PressNamed("btn_fire", 60);
    }

    // Where the game stands, and its last lines, for a failure's message.
    std::string Where() const
    {
        std::string text = "scene " + (m_Engine->activeScene() ? m_Engine->activeScene()->name() : std::string("none"));
        if (const ksMatchFSM* match = Live<ksMatchFSM>())
            text += ", match state " + std::string(EnumName(match->fsm().currentState())) + (match->playing() ? " (playing)" : "") +
                    ", score " + std::to_string(match->playerTotalScore());
        text += ", menu state " + std::string(EnumName(Menu())) + "\nlast lines:\n";
        const std::vector<LogLine>& lines = m_Quiet.lines();
        for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i)
            text += "  " + lines[i].text + "\n";
        return text;
    }

    // The text the player reads for a text id.
    static std::string Text(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }

    // From the launch to the home screen: the notice accepted, the guest's sign-in, the wheel
    // when today's is there and the home screen's first card.
    void SignInToHome()
    {
        PressButton("Accept", 1200);
        PressButton(Text("lbl_login_guest"), 1200);
        ASSERT_TRUE(m_Player->LookUntil([&] { return Menu() != MenuState::None || m_Player->Look().FindPressable("OK"); }, 6000));
        if (Menu() == MenuState::FortuneWheel)
        {
            ASSERT_NO_FATAL_FAILURE(TakeTheWheel());
        }
        if (m_Player->Look().FindPressable("OK"))
            PressButton("OK");
        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600)) << "pressable:\n" << m_Player->Describe();
    }

    void OpenEveryMenuScreenAndLeave(bool i_ByEscape);

    // Plays the match of the game scene through the window until the game scene has gone.
    void PlayMatch()
    {
        int shots = 0;
        ASSERT_TRUE(m_Player->FrameUntil(
            [&] {
                if ((!ActiveIs("Game") && !Live<ksMatchFSM>()) || HasFailure())
                    return true;
                ksMatchFSM* match = Live<ksMatchFSM>();
                if (!match)
                    return false;
                if (SceneObject* card = SceneObject::Find("pnl_tutorial"); card && card->activeInHierarchy())
                    m_Player->ClickAt({kWidth * 0.5f, kHeight * 0.5f});
                else if (SceneObject* end = SceneObject::Find("pnl_tutorial_end"); end && end->activeInHierarchy())
                    PressNamed("btn_proceed");
                else if (match->playing() && match->fsm().currentState() == ksMatchFSMState::PlayerTurn && match->activeTarget())
                {
                    AimAndFire();
                    ++shots;
                }
                return false;
            },
            40000))
            << "shots " << shots << ", " << Where();
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(shots, 0);
    }

    // The daily wheel through its own buttons, spin after spin, until the menu leaves it.
    void TakeTheWheel()
    {
        ASSERT_TRUE(m_Player->LookUntil(
            [&] {
                if (HasFailure())
                    return true;
                const MenuState state = Menu();
                if (state != MenuState::FortuneWheel && state != MenuState::None)
                    return true;
                const ksWidgetList& seen = m_Player->Look();
                for (const char* name : {"btn_claim", "btn_shot", "btn_tap", "btn_proceed"})
                    if (const ksWidgetRecord* button = seen.Find(name); button && button->pressable)
                    {
                        Press(button, name);
                        break;
                    }
                return false;
            },
            20000));
    }

    std::filesystem::path m_Dir;
    std::string m_GuestId;
    std::unique_ptr<BackendService> m_Service;
    ManualClock m_Clock;
    std::unique_ptr<Engine> m_Engine;
    EventToken m_Loads;
    std::unique_ptr<SdlRenderer> m_Window;
    std::unique_ptr<WindowPlayer> m_Player;
    LogCapture m_Quiet;
};

// The same road, heard through SDL's disk audio driver.
class HeardWindowRoad : public WindowRoad
{
protected:
    HeardWindowRoad() { m_Listen = true; }

    // Each scene the road passed has sound: its music where it has a track, and the sounds of
    // what the player did there (clip names, or the start of them).
    void ExpectHeard(const std::map<std::string, std::vector<std::string>>& i_Expected)
    {
        const std::map<std::string, Ears::Heard> heard = m_Ears.heard();
        for (const auto& [scene, clips] : heard)
        {
            std::string names;
            for (const std::string& clip : clips.clips)
                names += " " + clip;
            std::cout << "heard in " << scene << ": rms " << clips.rms() << " over " << clips.samples / 88200.0 << " s," << names << "\n";
        }
        for (const auto& [scene, expected] : i_Expected)
        {
            SCOPED_TRACE(scene);
            auto found = heard.find(scene);
            ASSERT_NE(found, heard.end()) << "nothing was heard in the scene";
            EXPECT_GT(found->second.rms(), 0.01) << "the scene is (nearly) silent";
            for (const std::string& clip : expected)
                EXPECT_TRUE(std::any_of(found->second.clips.begin(), found->second.clips.end(),
                                        [&](const std::string& i_Heard) { return i_Heard.starts_with(clip); }))
                    << "no " << clip;
        }
        std::error_code error;
        EXPECT_GT(std::filesystem::file_size(m_Dir / "heard.raw", error), 0u) << "the disk driver wrote no sound";
    }
};
}

TEST_F(WindowRoad, FirstLaunchWinsTheTutorialByAimingAndTakesTheWheelToHome)
{
    Launch();
    PressButton("Accept", 1200);
    PressButton(Text("lbl_login_guest"), 1200);
    PressButton("Iron sights", 3000);
    ASSERT_NO_FATAL_FAILURE(PlayMatch());
    // The download and the new account, then the menu's first screen.
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() != MenuState::None; }, 20000));
    if (Menu() == MenuState::FortuneWheel)
    {
        ASSERT_NO_FATAL_FAILURE(TakeTheWheel());
    }
    // The home screen's first card, unless the wheel's last press already answered it.
    if (m_Player->WaitForButton("OK", 300))
        PressButton("OK");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600)) << "pressable:\n" << m_Player->Describe();
}

TEST_F(HeardWindowRoad, RankedMatchByAimingToItsEndAndBackHomeWithSoundInEveryScene)
{
    MakeReturningPlayer();
    Launch();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    PressButton("Iron sights");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::ScenerySelection; }, 300));
    // The first iron range: its card shows its name.
    PressButton("Fence Line");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return ActiveIs("Game"); }, 3000)) << "the versus screen leads to the match";
    ASSERT_NO_FATAL_FAILURE(PlayMatch());
    // The result, then the level-up or a new range when they come, back to the menu.
    PressButton(Text("btn_Proceed"), 1200);
    ASSERT_TRUE(m_Player->LookUntil(
        [&] {
            if (HasFailure() || Menu() == MenuState::MainMenu)
                return true;
            if (const ksWidgetRecord* proceed = m_Player->Look().Find("btn_proceed"); proceed && proceed->pressable)
                Press(proceed, "btn_proceed");
            return false;
        },
        3000));
    EXPECT_EQ(Menu(), MenuState::MainMenu);
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->matchPlayed(), 1) << "the service counted the match";

    ExpectHeard({
        {"Login", {"theme_login", "ui_click"}},
        {"MainMenu", {"theme_menu", "ui_click"}},
        {"Game", {"shot_", "outcome_"}},
        {"EndMatch", {"theme_match", "jingle_", "ui_click"}},
    });
}

// Every screen the home screen opens, left by its back button or by Escape (the desktop's back
// key); the achievements open from the profile and lead back to it.
void WindowRoad::OpenEveryMenuScreenAndLeave(bool i_ByEscape)
{
    MakeReturningPlayer();
    Launch();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    const auto back = [&] {
        if (i_ByEscape)
            m_Player->Key(SDLK_ESCAPE);
        else
            PressNamed("btn_back");
    };
    struct Screen
    {
        const char* button; // the home screen's button that opens it (its object's name)
        MenuState state;
    };
    const Screen screens[] = {
        {"btn_options", MenuState::Options},       {"btn_leaderboard", MenuState::Leaderboard}, {"btn_training", MenuState::Training},
        {"btn_next_events", MenuState::GameEvents}, {"btn_shop", MenuState::Shop},               {"btn_weapon/spr_back", MenuState::Inventory},
        {"btn_profile", MenuState::PlayerProfile},  {"btn_add_coins", MenuState::StoreCoins},    {"btn_add_bucks", MenuState::StoreBucks},
        {"btn_iron", MenuState::ScenerySelection},
    };
    for (const Screen& screen : screens)
    {
        SCOPED_TRACE(screen.button);
        PressNamed(screen.button);
        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == screen.state; }, 600)) << "pressable:\n" << m_Player->Describe();
        back();
        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600)) << "pressable:\n" << m_Player->Describe();
    }
    PressNamed("btn_profile");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::PlayerProfile; }, 600));
    PressNamed("btn_achievements");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::Achievements; }, 600));
    back();
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::PlayerProfile; }, 600));
    back();
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600));
}

TEST_F(WindowRoad, EveryMenuScreenOpensFromHomeAndLeavesByItsBackButton) { OpenEveryMenuScreenAndLeave(false); }

TEST_F(WindowRoad, EveryMenuScreenOpensFromHomeAndLeavesByEscape)
{
    OpenEveryMenuScreenAndLeave(true);
}

TEST_F(WindowRoad, BuysACrate)
{
    MakeReturningPlayer();
    Launch();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    int32_t coins = 0;
    ASSERT_TRUE(PlayFabEconomy::TryGetCurrencyMain("01", coins));
    PressNamed("btn_shop");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::Shop; }, 600));
    // The crate of 500 coins: its buy button shows the price.
    PressButton("500");
    ASSERT_TRUE(m_Player->LookUntil([&] { return m_Player->Look().Find("pnl_crate_result/one_button_layout/btn_proceed") || m_Player->seen().Find("btn_equip"); }, 1200))
        << "the crate's result; pressable:\n" << m_Player->Describe();
    PressNamed("btn_proceed");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::Shop; }, 600));
    int32_t after = 0;
    ASSERT_TRUE(PlayFabEconomy::TryGetCurrencyMain("01", after));
    EXPECT_EQ(after, coins - 500);
    PressNamed("btn_back");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600));
}

TEST_F(WindowRoad, RegistersForAnEvent)
{
    MakeReturningPlayer();
    Launch();
    ASSERT_NO_FATAL_FAILURE(SignInToHome());
    int32_t coins = 0;
    ASSERT_TRUE(PlayFabEconomy::TryGetCurrencyMain("01", coins));
    // The next events, the first one's card, its registration and the answer's dialog.
    PressNamed("btn_next_events");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::GameEvents; }, 600));
    PressNamed("btn_select", 1200);
    PressNamed("btn_register");
    // A warning about the event's rules may come first.
    if (const ksWidgetRecord* anyway = m_Player->WaitForButton(Text("lbl_event_alert_rules_proceed"), 60))
        Press(anyway, "register anyway");
    PressButton(Text("lbl_registration_response_button_01"), 1200);
    // The answer's acknowledgement books the buy-in and closes the event's details.
    ASSERT_TRUE(m_Player->LookUntil([&] { return !m_Player->Look().Find("event_details/btn_register"); }, 600)) << m_Player->Describe();
    int32_t after = 0;
    ASSERT_TRUE(PlayFabEconomy::TryGetCurrencyMain("01", after));
    EXPECT_EQ(after, coins - 200) << "the weekly cup's buy-in";
    PressNamed("btn_back");
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600));
}

namespace
{
// One way of answering the dialogs a returning guest meets: the guest alert at the sign-in, the
// rating question (five wins bring it) after the home screen's first card, the notifications
// question after the free coins' panel, and then the dialogs of the menu.
struct DialogAnswers
{
    const char* name;
    const char* guestAlert; // the alert's button, a text id
    std::vector<const char*> rating; // the rating questions' answers, in turn
    bool rated;
    const char* notifications; // the notifications question's answer
    bool notificationsOn;
    void (*menuDialogs)(class DialogRoad&);
};

void PrintTo(const DialogAnswers& i_Answers, std::ostream* o_Out) { *o_Out << i_Answers.name; }

class DialogRoad : public WindowRoad, public ::testing::WithParamInterface<DialogAnswers>
{
public:
    // Closed at their close buttons: the quit question (Escape at home), the missing weapon (a
    // telescopic range without a telescopic rifle), the missing bucks (a crate of 30 bucks).
    static void CloseEach(DialogRoad& io_Road) { io_Road.CloseEachMenuDialog(); }
    // Followed: the missing weapon's way to the shop, the missing bucks' way to their store,
    // the options' unlinking of Facebook after a first "cancel", the quit question's "quit".
    static void FollowEach(DialogRoad& io_Road) { io_Road.FollowEachMenuDialog(); }

private:
    void CloseEachMenuDialog()
    {
        m_Player->Key(SDLK_ESCAPE);
        PressNamed("pnl_dialog/btn_close");
        PressNamed("btn_tele");
        PressNamed("pnl_dialog/btn_close");
        EXPECT_EQ(Menu(), MenuState::MainMenu);
        PressNamed("btn_shop");
        PressButton("30");
        PressNamed("pnl_dialog/btn_close");
        EXPECT_EQ(Menu(), MenuState::Shop);
        EXPECT_FALSE(m_Engine->quitRequested());
    }

    void FollowEachMenuDialog()
    {
        PressNamed("btn_tele");
        PressButton(Text("btn_shop"));
        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::Shop; }, 600));
        PressButton("30");
        PressButton(Text("btn_Buy"));
        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::StoreBucks; }, 600));
        PressNamed("btn_back");
        PressNamed("btn_back");
        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600));

        // Signed in with Facebook at the guest alert, so the options offer the unlinking.
        PressNamed("btn_options");
        PressNamed("btn_facebook_logout");
        PressButton(Text("lbl_unlink_dialog_btn_cancel"));
        PressNamed("btn_facebook_logout");
        PressButton(Text("lbl_unlink_dialog_btn_ok"));
        // The unlinking is done when its button goes.
        ASSERT_TRUE(m_Player->LookUntil([&] { return !m_Player->Look().Find("btn_facebook_logout"); }, 1200)) << m_Player->Describe();
        PressNamed("btn_back");

        ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600));
        m_Player->Key(SDLK_ESCAPE);
        PressButton(Text("lbl_quit_popup_button"));
        EXPECT_TRUE(m_Engine->quitRequested());
    }
};
}

TEST_P(DialogRoad, EveryDialogIsAnsweredThroughItsButtons)
{
    const DialogAnswers& way = GetParam();
    MakeReturningPlayer();
    StoreSettings({{ksPlayerUtils::s_ShowGuestAlertKey, 1},
                   {ksRateAppUtils::s_WinThresholdKey, 5},
                   {ksRateAppUtils::s_WinCountKey, 5},
                   {ksNotificationUtils::s_NotificationEnabledKey, 0}});
    Launch();
    PressButton("Accept", 1200);
    PressButton(Text("lbl_login_guest"), 1200);
    PressButton(Text(way.guestAlert));
    ASSERT_TRUE(m_Player->LookUntil([&] { return m_Player->Look().FindPressable("OK") || m_Player->seen().FindPressable(Text("lbl_rate1_btn1")); }, 6000))
        << Where() << m_Player->Describe();
    if (m_Player->seen().FindPressable("OK"))
        PressButton("OK");
    for (const char* answer : way.rating)
        PressButton(Text(answer));
    ASSERT_TRUE(m_Player->FrameUntil([&] { return Menu() == MenuState::MainMenu; }, 600));
    EXPECT_EQ(ksRateAppUtils::alreadyVoted(), way.rated);

    PressNamed("btn_free_coins");
    PressNamed("pnl_free_coins/free_coin_panel/btn_close");
    PressButton(Text(way.notifications));
    ASSERT_TRUE(m_Player->FrameUntil([&] { return ksNotificationUtils::notificationEnabled() == way.notificationsOn; }, 600));
    ASSERT_FALSE(HasFailure());

    way.menuDialogs(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogRoad,
    ::testing::Values(
        DialogAnswers{"Declining", "lbl_guest_alert_btn_guest", {"lbl_rate1_btn2", "lbl_rate2_btn2"}, false, "lbl_push1_btn2", false, &DialogRoad::CloseEach},
        DialogAnswers{"Accepting", "lbl_guest_alert_btn_facebook", {"lbl_rate1_btn1"}, true, "lbl_push1_btn1", true, &DialogRoad::FollowEach}),
    [](const ::testing::TestParamInfo<DialogAnswers>& i_Info) { return std::string(i_Info.param.name); });
