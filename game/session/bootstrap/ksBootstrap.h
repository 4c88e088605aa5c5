#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/gamedata/constants/GameScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdjustHelperSettings;
class AssetPackDescriptor;
class AudioMixerGroup;
class AudioMixerSnapshot;
class SceneObject;
class ksGameOptionsConfig;
class ksSplashScreen;
class ksUIPanel;

enum class AppLanguage
{
    None = 0,
    Italian = 1,
    English = 2,
    French = 3,
    Spanish = 4,
    Portuguese = 5,
    German = 6,
    Russian = 7,
    Japanese = 8,
    Korean = 9,
    Turkish = 10,
};

enum class VSyncType
{
    Disabled = 0,
    HalfRate = 1,
    FullRate = 2,
};

// Brings every persistent service of the run into being, in one fixed order, while the splash
// shows: the first group in the first frame, then one step per frame; then opens "Login".
// It runs once per run: a session restart goes back to "Login", not here.
class ksBootstrap : public Component
{
public:
    struct PreloadedPanel
    {
        std::string m_Id;
        const SceneObject* m_PanelTemplate = nullptr; // an object carrying a ksUIPanel
        // Builds the panel in place of copying a template, for panels made in code.
        std::function<SceneObject*()> m_PanelBuilder;
        bool m_StartOpen = false;
    };

    // Scene values.
    AppLanguage m_ForcedLanguage = AppLanguage::None;
    VSyncType m_VSyncType = VSyncType::FullRate;
    int m_TargetFrameRate = 60;
    int m_AssetBundleDownloadTimeout = 60;
    std::vector<const AssetPackDescriptor*> m_AssetPacks;
    std::vector<PreloadedPanel> m_PreloadedPanels;
    // The mixer's state the audio starts in, when set.
    std::shared_ptr<AudioMixerSnapshot> m_DefaultSnapshot;
    // The mixer group the music plays through.
    std::shared_ptr<AudioMixerGroup> m_MusicPlayerChannel;
    const ksGameOptionsConfig* m_LiveOptionsConfig = nullptr;
    bool m_bWaitForAdInitComplete = true;
    // The analytics service's settings object, copied into the run when set.
    const SceneObject* m_GameAnalyticsObjectTemplate = nullptr;
    std::shared_ptr<const AdjustHelperSettings> m_AdjustHelperSettings;
    ksSplashScreen* m_SplashScreen = nullptr;
    Kestrune::GameScene m_NextScene = Kestrune::GameScene::Login;
    // How long the bootstrap waits for the ad service, Facebook or the Apple query before it
    // takes the step as failed and goes on: a service that never answers must not hold the
    // game on its splash for ever.
    float m_ServiceWaitTimeout = 10.0f;
    // The phone's language as a code ("fr", "pt-BR", ...); read from the environment by default.
    std::string m_PhoneLanguage;

    bool HasSplashScreen() const { return m_SplashScreen != nullptr; }
    void ShowSplashScreen();
    void LoadNextScene();
    bool splashScreenTimerExpired() const { return m_SplashScreenTimerExpired; }
    // Which step the sequence has reached (1 to 32), for those watching it.
    int currentStep() const { return m_CurrentStep; }

    static std::string GetLanguageCode(AppLanguage i_Forced, const std::string& i_PhoneLanguage);
    // The phone's language from LC_ALL / LC_MESSAGES / LANG ("" when none is set).
    static std::string PhoneLanguageFromEnvironment();

    static inline const std::string s_UIRootName = "UIRoot [Persistent]";
    static constexpr int s_UIRootDepth = 100;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine BootstrapRoutine();
    Coroutine ApplicationRoutine();
    Coroutine InitializeAds();
    Coroutine InitializeFacebook();
    Coroutine QueryAppleCredential();
    void SubscribeSplash();
    void BuildFirstFrame();
    void BuildPersistentUI();
    // True once the flag is set or the time-out has passed (real time, from i_Since).
    bool WaitOver(const bool& i_Flag, double i_Since) const;

    bool m_SplashScreenTimerExpired = false;
    EventToken m_SplashToken;
    int m_CurrentStep = 0;
};
