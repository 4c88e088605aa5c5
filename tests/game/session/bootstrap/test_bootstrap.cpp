/*
 * Walks the game's start-up one frame at a time: a scene is loaded, the engine is stepped until
 * the bootstrap's step counter or the active scene shows that a point is reached, and the state
 * left in settings, audio, analytics, cameras and frame rate is then read back. The fixture sends
 * the XDG directories to a temporary folder and registers the session scenes before a test loads
 * one. Much of what the tests read is static, so values one part writes stay visible to the next
 * unless they are reset. Two tests need no scene and check the language choice and the splash
 * countdown by themselves.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/attribution/AdjustHelperSettings.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/time/FrameRate.h"
#include "game/core/settings/GameSettings.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/session/bootstrap/ksBootstrap.h"
#include "game/session/bootstrap/ksSplashScreen.h"
#include "game/session/scene/ksSessionScenes.h"
#include "platform/push/PushMessaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <unistd.h>

namespace
{
class Bootstrap : public ::testing::Test
{
protected:
    // The folder's name carries the process id, so test processes running side by side don't
    // delete each other's files. Tests of one process share the name, so it is emptied before use
    // as well as after; otherwise settings saved by one test could steer the next.
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("ks_bootstrap_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        // The last argument, 1, overwrites values already in the environment; with 0 a developer's
        // own directories would stay in force. The variables keep pointing at the folder after
        // TearDown, which removes the files but not the settings.
        for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            ::setenv(name, m_Dir.c_str(), 1);
        ksSessionScenes::Register(engine);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // The ad and Facebook stand-ins answer from threads of their own: a frame leaves them a
    // little wall time.
    bool StepUntil(const std::function<bool()>& i_Done, int i_MaxFrames)
    {
        // The caller's condition is tested before the sleep, so a condition that already holds
        // costs no wall time. A failed test costs at least a millisecond, so i_MaxFrames limits
        // real waiting as well as frames.
        return engine.StepUntil(
            [&] {
                if (i_Done())
                    return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            i_MaxFrames);
    }

    // Without an active scene this is false rather than a null access, so it can be polled while
    // scenes change.
    bool ActiveIs(const std::string& i_Name) const { return engine.activeScene() && engine.activeScene()->name() == i_Name; }

    std::filesystem::path m_Dir;
    // The clock must stay declared before the engine, whose configuration takes its address:
    // members are built in this order and destroyed in reverse, so the clock outlives the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(Bootstrap, FirstLaunchRunsFromLaunchThroughTheBootstrapToLogin)
{
    ASSERT_TRUE(engine.LoadScene(ksSessionScenes::s_LaunchScene));
    // This uses the engine's own StepUntil, without the fixture's pause per frame: the launch has
    // to reach the Bootstrap scene within ten frames and gets no extra wall time.
    ASSERT_TRUE(engine.StepUntil([&] { return ActiveIs("Bootstrap"); }, 10)) << "the launch steps end within a few frames";
    EXPECT_TRUE(PushMessaging::Get().initialized());
    // The component belongs to the Bootstrap scene, so it is read no later than the wait for step
    // 30. The checks after the change to Login look objects up afresh instead of using this
    // pointer.
    auto* bootstrap = engine.FindObjectOfType<ksBootstrap>();
    ASSERT_NE(bootstrap, nullptr);

    // The first frame brings settings, texts, the persistent root, its panels and the splash.
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(ksStaticUI::initializedMain());
    for (const char* id : {"pnl_loading", "pnl_loading_menu", "pnl_loading_match", "pnl_dialog", "pnl_achievement_popup", "pnl_effects"})
        EXPECT_NE(ksStaticUI::GetPanelMain<ksUIPanel>(id), nullptr) << id;
    EXPECT_NE(SceneObject::Find(ksSplashScreen::s_RootName), nullptr);
    // The root's display panel puts the persistent panels over every scene's interface.
    const SceneObject* root = SceneObject::Find(ksBootstrap::s_UIRootName);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<UIPanel>(), nullptr);
    EXPECT_EQ(root->GetComponent<UIPanel>()->depth, 100);
    EXPECT_EQ(ksStaticUI::GetPanelMain<ksUIPanel>("pnl_dialog")->gameObject()->parent(), root);
    // Among them the dialog draws (and takes presses) above the loading overlays and the
    // achievement banner, which may be up while a question is asked.
    const auto widgetsOf = [](const char* i_Id) { return ksStaticUI::GetPanelMain<ksUIPanel>(i_Id)->gameObject()->GetComponentsInChildren<UIWidget>(true); };
    // Starts at the largest value so that the first widget replaces it. Comparing with the
    // dialog's lowest widget covers each pair at once: with dialog widgets at 500 and 510, an
    // overlay widget at 505 fails although it lies below one of them.
    long long lowestOfDialog = LLONG_MAX;
    for (const UIWidget* widget : widgetsOf("pnl_dialog"))
        lowestOfDialog = std::min(lowestOfDialog, widget->drawOrder());
    for (const char* id : {"pnl_loading", "pnl_loading_menu", "pnl_loading_match", "pnl_achievement_popup"})
        for (const UIWidget* widget : widgetsOf(id))
            EXPECT_LT(widget->drawOrder(), lowestOfDialog) << id << "/" << widget->gameObject()->name();

    // Fast steps finish long before the two-second splash, which then holds the bootstrap.
    ASSERT_TRUE(StepUntil([&] { return bootstrap->currentStep() == 30; }, 1000)) << "at step " << bootstrap->currentStep();
    // At step 30 the Bootstrap scene must still be the active one; the change to Login then gets a
    // frame budget of its own.
    EXPECT_FALSE(ActiveIs("Login"));
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("Login"); }, 200));
    EXPECT_EQ(GameSettings::GetIntMain("LoginWithApple"), 0);
    EXPECT_EQ(SceneObject::Find(ksSplashScreen::s_RootName), nullptr) << "the splash goes with its scene";
    EXPECT_NE(SceneObject::Find(ksBootstrap::s_UIRootName), nullptr) << "the persistent root survives";
    EXPECT_NE(ksStaticUI::GetPanelMain<ksPnlDialog>("pnl_dialog"), nullptr);
}

// What the scene gives the first steps reaches the services: the music's mixer group and the
// mixer's default state, the analytics settings object, the print switches, and the
// persistent interface's cameras.
TEST_F(Bootstrap, TheScenesAudioAnalyticsAndCameraValuesReachTheServices)
{
    // Loads the Bootstrap scene directly, so the launch scene's steps are not part of this test.
    ASSERT_TRUE(engine.LoadScene("Bootstrap"));
    engine.Step(1.0f / 60.0f); // the scene comes at the frame's end
    // The component is fetched as soon as its scene is there, because the attribution settings
    // assigned below have to be in place before the steps that read them run.
    auto* bootstrap = engine.FindObjectOfType<ksBootstrap>();
    ASSERT_NE(bootstrap, nullptr);
    ASSERT_TRUE(bootstrap->m_MusicPlayerChannel && bootstrap->m_DefaultSnapshot && bootstrap->m_GameAnalyticsObjectTemplate);
    // The attribution switches are kept only by an initialised adapter.
    bootstrap->m_AdjustHelperSettings = AdjustHelperSettings::Load();
    ASSERT_NE(bootstrap->m_AdjustHelperSettings, nullptr);
    const std::shared_ptr<AudioMixer> mixer = bootstrap->m_DefaultSnapshot->audioMixer();
    ASSERT_NE(mixer, nullptr);
    // The comparison is "at least", so the wait also ends if the counter has moved beyond 16 by
    // the time it is looked at.
    ASSERT_TRUE(StepUntil([&] { return bootstrap->currentStep() >= 16; }, 200));

    const AudioSource* music = MusicPlayer::Instance()->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->outputAudioMixerGroup, bootstrap->m_MusicPlayerChannel);
    // The mixer was taken from the snapshot before the steps ran; here the same mixer must report
    // that snapshot as its current one.
    EXPECT_EQ(mixer->currentSnapshot(), bootstrap->m_DefaultSnapshot);
    EXPECT_TRUE(AnalyticsSdk::Get().initialized());
    EXPECT_TRUE(GA::printBusinessEventsMain());
    EXPECT_TRUE(AdjustHelper::bPrintRevenueEventsMain());

    const SceneObject* cameraObject = SceneObject::Find("UICamera");
    ASSERT_NE(cameraObject, nullptr);
    const Camera* camera = cameraObject->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->nearClipPlane, -10.0f);
    EXPECT_EQ(camera->farClipPlane, 10.0f);
    EXPECT_TRUE(camera->useOcclusionCulling);
    // The flags are joined with "or" under EXPECT_FALSE, so a single one that is on fails the
    // check. The same form is used for the input switches and the background camera below.
    EXPECT_FALSE(camera->allowHDR || camera->allowMSAA);
    const UICamera* events = cameraObject->GetComponent<UICamera>();
    ASSERT_NE(events, nullptr);
    // Equal masks mean that the interface takes presses on the same layers its camera draws.
    EXPECT_EQ(events->eventReceiverMask, camera->cullingMask);
    EXPECT_TRUE(events->useTouch);
    EXPECT_FALSE(events->useMouse || events->useKeyboard || events->useController || events->allowMultiTouch || events->debug);
    EXPECT_FALSE(engine.uiEvents().multiTouchEnabled()) << "a second finger does not press while another holds";
    const Camera* background = SceneObject::Find("BackgroundCamera")->GetComponent<Camera>();
    EXPECT_FALSE(background->useOcclusionCulling || background->allowHDR || background->allowMSAA);

    ASSERT_TRUE(StepUntil([&] { return ActiveIs("Login"); }, 400));
    EXPECT_NE(SceneObject::Find(ksSessionScenes::s_AnalyticsObjectName), nullptr) << "the analytics settings outlive the bootstrap";
}

// The stored value works against its key's name: 1 under "AudioOn" leads to a listener volume of
// 0.
TEST_F(Bootstrap, AudioOnSettingStartsTheGameMuted)
{
    {
        // The value is written and saved before the launch scene loads, so the start-up meets it
        // like a choice kept from an earlier run.
        GameSettings::InitializeMain();
        GameSettings::SetIntMain("AudioOn", 1);
        GameSettings::SaveMain();
    }
    engine.LoadScene(ksSessionScenes::s_LaunchScene);
    ASSERT_TRUE(StepUntil([&] { return ActiveIs("Login"); }, 2000));
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(Bootstrap, ItsFirstFrameHandsTheSyncAndTheFrameRateToTheFrameLoop)
{
    struct Case
    {
        VSyncType sync;
        int rate;
        int syncCount;
    };
    // The rows show the mapping: FullRate gives a sync count of 1, HalfRate gives 2 and Disabled
    // gives 0, while the frame rate goes through unchanged.
    for (const Case& c : {Case{VSyncType::FullRate, 60, 1}, Case{VSyncType::HalfRate, 30, 2}, Case{VSyncType::Disabled, 144, 0}})
    {
        // The counters are static and outlive a case. Neither 5 nor -1 is expected by a row, so a
        // match below shows that the bootstrap wrote the value and that it was not left over.
        FrameRate::SetVSyncCount(5);
        FrameRate::SetTargetFrameRate(-1);
        // The component is made by hand, outside its scene, and its fields are set before the
        // first step, since its first frame hands them on.
        auto* bootstrap = SceneObject::Create("bootstrap")->AddComponent<ksBootstrap>();
        bootstrap->m_VSyncType = c.sync;
        bootstrap->m_TargetFrameRate = c.rate;
        ASSERT_TRUE(engine.StepUntil([&] { return bootstrap->currentStep() >= 1; }, 3));
        EXPECT_EQ(FrameRate::vSyncCount(), c.syncCount) << static_cast<int>(c.sync);
        EXPECT_EQ(FrameRate::targetFrameRate(), c.rate);
        // The frame after Destroy lets the old component go before the next case adds its own, so
        // two bootstraps don't write the same static values.
        SceneObject::Destroy(bootstrap->gameObject());
        engine.Step(1.0f / 60.0f);
    }
}

TEST(BootstrapLanguage, ForcedLanguageOrThePhonesWithEnglishForTheRest)
{
    struct Case
    {
        AppLanguage forced;
        const char* phone;
        const char* code;
    };
    // A forced language wins over the phone's: Turkish with "ja" gives "tr". With None the locale
    // decides, with or without region and encoding: "pt_BR.UTF-8" gives "pt-br" and "de" gives
    // "de". A language without a match here, such as "zh_CN", and an empty locale fall back to
    // "en".
    const Case cases[] = {
        {AppLanguage::English, "fr_FR.UTF-8", "en"}, {AppLanguage::None, "en_US.UTF-8", "en"},
        {AppLanguage::None, "pt_BR.UTF-8", "pt-br"}, {AppLanguage::Portuguese, "", "pt-br"},
        {AppLanguage::None, "de", "de"},             {AppLanguage::None, "zh_CN", "en"},
        {AppLanguage::None, "", "en"},               {AppLanguage::Turkish, "ja", "tr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ksBootstrap::GetLanguageCode(c.forced, c.phone), c.code) << static_cast<int>(c.forced) << " " << c.phone;
}

// Both 0.5 and 0.25 are exact in binary, so two steps leave exactly 0 and not a tiny rest. The
// event has to come on that very frame, which a "below zero" comparison would miss by one frame.
// Three more frames must neither raise it again nor take the remaining time under zero.
TEST(SplashScreen, CountdownReachingExactlyZeroRaisesTheEventOnce)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    auto* splash = SceneObject::Create("splash")->AddComponent<ksSplashScreen>();
    splash->SetDuration(0.5f);
    int expired = 0;
    splash->Subscribe_onTimerExpired([&] { ++expired; });
    splash->ShowSplash();
    engine.Step(0.25f);
    EXPECT_EQ(expired, 0);
    engine.Step(0.25f);
    EXPECT_EQ(expired, 1);
    engine.RunFrames(3, 0.25f);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(splash->remainingTime(), 0.0f);
}
