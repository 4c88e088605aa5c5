/*
 * Starts the application: it builds the camera, audio, settings, texts and persistent interface in
 * one go, then brings up the services one step per frame and finally loads the next scene. Start()
 * launches BootstrapRoutine, which awaits ApplicationRoutine, and that in turn awaits the ad,
 * Facebook and Apple steps. Waits on those services are bounded by WaitOver, so a silent service
 * delays the start but does not block it. The order matters: the options are set up before the
 * analytics and backend steps that read them, and the game modules exist before the next scene can
 * ask for them. m_CurrentStep is written before each step and so tells how far the start has come.
 */
#include "game/session/bootstrap/ksBootstrap.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/time/FrameRate.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabData.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/net/URLDispatcher.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/assets/AssetBundleProvider.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/presentation/effects/ksEffectPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/session/bootstrap/ksSplashScreen.h"
#include "platform/ads/MobileAds.h"
#include "platform/analytics/AnalyticsSdk.h"

#include <cctype>
#include <cstdlib>
#include <memory>

namespace
{
// NameToLayer gives a negative number for a name it does not know; the built-in UI layer then
// stands in. The result must not be negative, because BuildPersistentUI shifts by it to build its
// masks.
int StaticUILayer()
{
    const int layer = LayerNames::NameToLayer("StaticUI");
    return layer >= 0 ? layer : LayerNames::kUI;
}

std::string LanguageCode(AppLanguage i_Language)
{
    switch (i_Language)
    {
    case AppLanguage::Italian: return "it";
    case AppLanguage::French: return "fr";
    case AppLanguage::Spanish: return "es";
    case AppLanguage::Portuguese: return "pt-br";
    case AppLanguage::German: return "de";
    case AppLanguage::Russian: return "ru";
    case AppLanguage::Japanese: return "ja";
    case AppLanguage::Korean: return "ko";
    case AppLanguage::Turkish: return "tr";
    // Covers English, None and other values without a case above, so the caller gets a usable code
    // whatever comes in.
    default: return "en";
    }
}

// Looks only at the first two characters, in lower case, so region and encoding do not matter:
// "pt_BR.UTF-8" becomes "pt" and gives Portuguese. An empty string, "C" or an unlisted language
// matches nothing and gives English.
AppLanguage LanguageOfCode(const std::string& i_Code)
{
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (char c : i_Code.substr(0, 2))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, AppLanguage> kTable[] = {
        {"fr", AppLanguage::French},  {"de", AppLanguage::German},   {"it", AppLanguage::Italian},
        {"ja", AppLanguage::Japanese}, {"ko", AppLanguage::Korean},   {"pt", AppLanguage::Portuguese},
        {"ru", AppLanguage::Russian}, {"es", AppLanguage::Spanish},  {"tr", AppLanguage::Turkish},
    };
    for (const auto& [code, language] : kTable)
        if (lower == code)
            return language;
    return AppLanguage::English;
}
}

// A forced language wins; None means follow the phone. The phone's text goes through the enum and
// back, which reduces it to one of the codes LanguageCode knows: None with "fr_CA.UTF-8" gives
// "fr", while German with the same phone text gives "de".
std::string ksBootstrap::GetLanguageCode(AppLanguage i_Forced, const std::string& i_PhoneLanguage)
{
    return LanguageCode(i_Forced == AppLanguage::None ? LanguageOfCode(i_PhoneLanguage) : i_Forced);
}

// Follows the POSIX precedence for message language: LC_ALL overrides LC_MESSAGES, which overrides
// LANG. A variable set to an empty string counts as unset. If none has a value the result is
// empty, which GetLanguageCode turns into English.
std::string ksBootstrap::PhoneLanguageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return {};
}

// Called from both OnEnable and Start, so it must be harmless to repeat: the token test prevents a
// second subscription. Without a splash screen it does nothing and a later call can still
// subscribe.
void ksBootstrap::SubscribeSplash()
{
    if (m_SplashScreen && !m_SplashToken.IsValid())
        m_SplashToken = m_SplashScreen->Subscribe_onTimerExpired([this] { m_SplashScreenTimerExpired = true; });
}

void ksBootstrap::OnEnable() { SubscribeSplash(); }

// Resetting the token lets a later OnEnable subscribe again. The expired flag is not reset, so a
// timer that has run out stays run out.
void ksBootstrap::OnDisable()
{
    if (m_SplashScreen && m_SplashToken.IsValid())
        m_SplashScreen->Unsubscribe_onTimerExpired(m_SplashToken);
    m_SplashToken = {};
}

void ksBootstrap::Start()
{
    // The scene sets the splash after the component came into being.
    SubscribeSplash();
    // A language set beforehand is kept; the environment only fills the gap. This has to come
    // before the routine starts, since BuildFirstFrame picks the text language from it.
    if (m_PhoneLanguage.empty())
        m_PhoneLanguage = PhoneLanguageFromEnvironment();
    StartCoroutine(BootstrapRoutine());
}

void ksBootstrap::ShowSplashScreen()
{
    if (m_SplashScreen)
        m_SplashScreen->ShowSplash();
}

void ksBootstrap::LoadNextScene() { Engine::Get().LoadScene(Kestrune::SceneName::GetSceneName(m_NextScene)); }

// True once the flag is set or the time since i_Since reaches the limit. With a limit of 10
// seconds and a start at 3.0, the wait ends at 13.0 at the latest, give or take a frame. The flag
// is read through the reference at each call, so the caller must keep it alive while it polls.
bool ksBootstrap::WaitOver(const bool& i_Flag, double i_Since) const
{
    return i_Flag || Engine::Get().realtimeSinceStartup() - i_Since >= m_ServiceWaitTimeout;
}

// The scene change is the last act, after the services are up and the splash has had its time.
Coroutine ksBootstrap::BootstrapRoutine()
{
    co_await ApplicationRoutine();
    m_CurrentStep = 31;
    AudioListener::SetVolume(GameSettings::GetIntMain("AudioOn") != 0 ? 0.0f : 1.0f);
    m_CurrentStep = 32;
    LoadNextScene();
}

// Runs without a suspension point, so the camera, texts, interface and splash are in place before
// the first frame is given up. The objects it creates are marked to survive the scene change.
void ksBootstrap::BuildFirstFrame()
{
    // The frame loop reads both every frame: the window syncs to every refresh, every second
    // one or none, and without sync frames keep the target rate.
    FrameRate::SetVSyncCount(m_VSyncType == VSyncType::FullRate ? 1 : m_VSyncType == VSyncType::HalfRate ? 2 : 0);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    FrameRate::SetTargetFrameRate(m_TargetFrameRate);
    ApplicationPauseManager::InitializeMain();

    // This camera draws no objects, as its culling mask is 0. It only fills the screen with black,
    // and its depth of -1 puts it ahead of cameras with a higher depth.
    SceneObject* background = SceneObject::Create("BackgroundCamera");
    background->transform().SetPosition({0, 0, -10});
    auto* camera = background->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0, 0, 0, 1};
    camera->cullingMask = 0;
    camera->orthographic = true;
    camera->orthographicSize = 5.4f;
    camera->depth = -1;
    camera->useOcclusionCulling = false;
    camera->allowHDR = false;
    camera->allowMSAA = false;
    SceneObject::DontDestroyOnLoad(background);

    SceneObject* listener = SceneObject::Create("AudioListener");
    listener->AddComponent<AudioListener>();
    SceneObject::DontDestroyOnLoad(listener);
    MusicPlayer::InitializeMain();
    MusicPlayer::SetChannelMain(m_MusicPlayerChannel);
    SfxPlayer::InitializeMain();
    // A transition time of 0 applies the snapshot at once instead of fading to it.
    if (m_DefaultSnapshot)
        m_DefaultSnapshot->TransitionTo(0.0f);

    // The order counts within this group: settings are initialised before they are loaded, and the
    // text table is loaded before the language is chosen from it.
    ObjectPool::InitializeMain();
    GameSettings::InitializeMain();
    GameSettings::LoadMain();
    TextManager::InitializeMain();
    TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
    TextManager::SetMainLanguageMain(GetLanguageCode(m_ForcedLanguage, m_PhoneLanguage));

    BuildPersistentUI();
    ShowSplashScreen();
}

// Builds one root that holds the interface camera and the preloaded panels, and registers the
// panels by id so that later scenes can fetch them, as ksNewAssetDownloadFSM::Awake does with the
// dialog.
void ksBootstrap::BuildPersistentUI()
{
    ksStaticUI::IntializeMain();
    const int layer = StaticUILayer();
    SceneObject* root = SceneObject::Create(s_UIRootName);
    root->SetLayer(layer);
    // The display panel: everything under the root (dialogs, popups, overlays) draws over
    // the scenes' own interfaces and takes their presses first.
    root->AddComponent<UIPanel>()->depth = s_UIRootDepth;

    SceneObject* cameraObject = SceneObject::Create("UICamera");
    cameraObject->SetLayer(layer);
    cameraObject->SetParent(root, false);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.0f;
    // Clears depth only, so the picture drawn by lower cameras stays visible behind the panels.
    // The depth of 100 places this camera after them.
    camera->clearFlags = CameraClearFlags::Depth;
    camera->backgroundColor = Color{0, 0, 0, 1};
    // A one-bit mask restricts the camera to the persistent layer: layer 8, for example, gives
    // 256. The event mask below uses the same bit, so what is drawn here and what takes touches
    // here stay in step; change both together.
    camera->cullingMask = 1 << layer;
    camera->nearClipPlane = -10.0f;
    camera->farClipPlane = 10.0f;
    camera->depth = 100;
    camera->useOcclusionCulling = true;
    camera->allowHDR = false;
    camera->allowMSAA = false;
    // Touches only, one finger at a time, on the persistent layer.
    auto* events = cameraObject->AddComponent<UICamera>();
    events->eventType = UICamera::EventType::UI3D;
    events->eventsGoToColliders = false;
    events->processEventsIn = UICamera::ProcessEventsIn::Update;
    events->eventReceiverMask = 1 << layer;
    events->useTouch = true;
    events->useMouse = false;
    events->useKeyboard = false;
    events->useController = false;
    events->allowMultiTouch = false;
    events->tooltipDelay = 1.0f;
    events->stickyTooltip = true;
    events->longPressTooltip = false;
    events->commandClick = true;
    events->autoHideCursor = true;
    events->rangeDistance = -1.0f;
    events->debug = false;

    // A template takes precedence over a builder, and an entry that yields no object is skipped.
    // An object without a ksUIPanel stays under the root but is neither opened, closed nor
    // registered, so it cannot be fetched by id.
    for (const PreloadedPanel& entry : m_PreloadedPanels)
    {
        SceneObject* instance = nullptr;
        if (entry.m_PanelTemplate)
        {
            instance = SceneObject::Instantiate(*entry.m_PanelTemplate);
            instance->SetName(entry.m_PanelTemplate->name());
        }
        else if (entry.m_PanelBuilder)
            instance = entry.m_PanelBuilder();
        if (!instance)
            continue;
        instance->SetLayer(layer);
        instance->SetParent(root, false);
        auto* panel = instance->GetComponent<ksUIPanel>();
        if (!panel)
            continue;
        // Open or Close is called explicitly, so the starting state follows the entry and not
        // whatever state the template or builder left.
        if (entry.m_StartOpen)
            ksUI::Open(panel);
        else
            ksUI::Close(panel);
        ksStaticUI::RegisterPanelMain(entry.m_Id, panel);
    }
    // Marking the root is enough for the camera and the panels, since they are its children.
    SceneObject::DontDestroyOnLoad(root);
}

Coroutine ksBootstrap::InitializeAds()
{
    // The flag is shared with the callback, which may fire after the wait has timed out and this
    // coroutine has finished; a local variable would be gone by then.
    auto done = std::make_shared<bool>(false);
    if (m_bWaitForAdInitComplete)
    {
        GoogleMobileAd::InitializeMain("GoogleMobileAd/GoogleMobileAdConfig", [done](std::shared_ptr<const AdInitializationStatus>) { *done = true; });
        const double since = Engine::Get().realtimeSinceStartup();
        auto over = [this, done, since] { return WaitOver(*done, since); };
        // Ends on the callback or on the time limit. A timeout is logged and the start goes on.
        co_await WaitUntil(over);
        if (!*done)
            Log::Error("BOOT: the ad service did not finish its initialisation in time.");
    }
    else
        GoogleMobileAd::InitializeMain("GoogleMobileAd/GoogleMobileAdConfig", nullptr);
    MobileAds& ads = MobileAds::Get();
    ads.SetAppLovinHasUserConsent(true);
    ads.SetChartboostDataUseConsent(ChartboostDataUseConsent::Behavioral);
    ads.SetLiftoffGdprConsent(true, "v1.0.0");
    Log::Info("Ad initialized.");
}

// Skipped when the SDK is already initialised. Otherwise it waits for the callback within the time
// limit, and a failure is logged without stopping the start.
Coroutine ksBootstrap::InitializeFacebook()
{
    if (!FacebookManager::bIsInitializedMain())
    {
        auto done = std::make_shared<bool>(false);
        FacebookManager::InitMain([done] { *done = true; });
        const double since = Engine::Get().realtimeSinceStartup();
        auto over = [this, done, since] { return WaitOver(*done, since); };
        co_await WaitUntil(over);
    }
    // Asks the manager again instead of trusting the callback flag, so an initialisation that
    // reported back but did not succeed is logged as well as one that timed out.
    if (!FacebookManager::bIsInitializedMain())
        Log::Error("BOOT: Cannot initialize Facebook SDK.");
}

// Turns Apple's event-based answer into a setting. Both handlers write to one shared record, which
// starts as NotFound and not done, so the code after the wait can tell an answer from a timeout.
Coroutine ksBootstrap::QueryAppleCredential()
{
    AppleSignIn::InitializeMain();
    struct Query
    {
        AppleCredentialState state = AppleCredentialState::NotFound;
        bool done = false;
    };
    auto query = std::make_shared<Query>();
    const EventToken result = AppleSignIn::Subscribe_onGetCredentialStateResultEventMain([query](AppleCredentialState i_State) {
        query->state = i_State;
        query->done = true;
    });
    const EventToken error = AppleSignIn::Subscribe_onGetCredentialStateErrorEventMain([query] {
        query->state = AppleCredentialState::NotFound;
        query->done = true;
    });
    // Asked only after both handlers are subscribed, so that an answer arriving at once is not
    // lost.
    AppleSignIn::GetCredentialStateMain("");
    const double since = Engine::Get().realtimeSinceStartup();
    auto over = [this, query, since] { return WaitOver(query->done, since); };
    co_await WaitUntil(over);
    // Both subscriptions end here whichever event came, so a later credential query does not write
    // to this finished record.
    AppleSignIn::Unsubscribe_onGetCredentialStateResultEventMain(result);
    AppleSignIn::Unsubscribe_onGetCredentialStateErrorEventMain(error);
    // Only an Authorized answer within the time limit stores 1. An error, a timeout or another
    // state stores 0, replacing the value loaded in BuildFirstFrame.
    GameSettings::SetIntMain("LoginWithApple", query->done && query->state == AppleCredentialState::Authorized ? 1 : 0);
}

// The steps are separated by NextFrame so that the screen can be redrawn between them instead of
// freezing for the whole start. The counter goes from 1 to 11 after the first frame's work and
// then rises by one per step up to 30; BootstrapRoutine adds 31 and 32.
Coroutine ksBootstrap::ApplicationRoutine()
{
    m_CurrentStep = 1;
    BuildFirstFrame();
    m_CurrentStep = 11;

    co_await NextFrame{};
    m_CurrentStep = 12;
    // Must precede steps 14, 15 and 20, which read their event, print and debug switches from
    // these options.
    ksGameOptions::InitializeMain(m_LiveOptionsConfig);

    co_await NextFrame{};
    m_CurrentStep = 13;
    co_await InitializeAds();

    co_await NextFrame{};
    m_CurrentStep = 14;
    AnalyticsSdk::Get().Initialize();
    // The analytics object is optional: without a template GA::InitializeMain is not called,
    // though the switches below are still set.
    if (m_GameAnalyticsObjectTemplate)
    {
        SceneObject* settings = SceneObject::Instantiate(*m_GameAnalyticsObjectTemplate);
        settings->SetName(m_GameAnalyticsObjectTemplate->name());
        settings->SetActive(true);
        SceneObject::DontDestroyOnLoad(settings);
        GA::InitializeMain();
    }
    GA::SetSendEventsMain(ksGameOptions::sendGAEventsMain());
    GA::SetPrintEventsMain(ksGameOptions::printGAEventsMain());
    GA::SetPrintDesignEventsMain(true);
    GA::SetPrintBusinessEventsMain(true);
    GA::SetPrintResourceEventsMain(true);
    GA::SetTruncateEventsMain(false);

    co_await NextFrame{};
    m_CurrentStep = 15;
    AdjustHelper::InitializeMain(m_AdjustHelperSettings);
    AdjustHelper::SetbSendEventsMain(ksGameOptions::sendAdjustEventsMain());
    AdjustHelper::SetbPrintEventsMain(ksGameOptions::printAdjustEventsMain());
    AdjustHelper::SetbPrintSimpleEventsMain(true);
    AdjustHelper::SetbPrintRevenueEventsMain(true);
    AdjustHelper::NewSimpleEventMain("TUT_AdjustInit", "");

    co_await NextFrame{};
    m_CurrentStep = 16;
    MobileGameServices::InitializeMain();

    co_await NextFrame{};
    m_CurrentStep = 17;
    // The manager is initialised before the packs are added to it; an empty list leaves it with no
    // packs from here.
    AssetPackManager::InitializeMain();
    for (const AssetPackDescriptor* pack : m_AssetPacks)
        AssetPackManager::AddAssetPackMain(pack);

    co_await NextFrame{};
    m_CurrentStep = 18;
    URLDispatcher::InitializeMain();

    co_await NextFrame{};
    m_CurrentStep = 19;
    AssetBundleProvider::InitializeMain();
    AssetBundleProvider::SetDefaultTimeout(m_AssetBundleDownloadTimeout);

    co_await NextFrame{};
    m_CurrentStep = 20;
    // The backend facade comes up first, with the debug switch from the options, followed by the
    // data, economy and time parts and then the game's own layers.
    PlayFabManager::InitializeMain(ksGameOptions::debugModeMain());
    PlayFabData::InitializeMain();
    PlayFabEconomy::InitializeMain();
    PlayFabTime::InitializeMain();
    ksPlayFabManager::InitializeMain();
    ksPlayFabEconomy::InitializeMain();

    co_await NextFrame{};
    m_CurrentStep = 21;
    // Code elsewhere fetches these with GetModuleMain and tests the result for null, as the
    // asset-download flow does. A module left out here would thus be skipped over quietly instead
    // of raising an error.
    GameModulesManager::InitializeMain();
    GameModulesManager::AddModuleMain<ksPlayerModule>();
    GameModulesManager::AddModuleMain<ksUserLoginModule>();
    GameModulesManager::AddModuleMain<ksMatchModule>();
    GameModulesManager::AddModuleMain<ksOpponentModule>();
    GameModulesManager::AddModuleMain<ksMatchResultsModule>();
    GameModulesManager::AddModuleMain<ksFortuneWheelModule>();
    GameModulesManager::AddModuleMain<ksMainMenuModule>();

    co_await NextFrame{};
    m_CurrentStep = 22;
    ksTimers::InitializeMain();
    co_await NextFrame{};
    m_CurrentStep = 23;
    ksEffectPlayer::InitializeMain();
    co_await NextFrame{};
    m_CurrentStep = 24;
    ksAchievementUnlocker::InitializeMain();
    co_await NextFrame{};
    m_CurrentStep = 25;
    ksNotificationUtils::Init();
    ksRateAppUtils::Init();
    co_await NextFrame{};
    m_CurrentStep = 26;
    ksSessionManager::InitializeMain();
    co_await NextFrame{};
    m_CurrentStep = 27;
    ksGameData::InitializeMain();

    co_await NextFrame{};
    m_CurrentStep = 28;
    // The two service waits come late, after the local managers are set up. Each can take up to
    // the full time limit, so two silent services add up to twice that limit.
    co_await InitializeFacebook();
    co_await NextFrame{};
    m_CurrentStep = 29;
    co_await QueryAppleCredential();
    co_await NextFrame{};
    m_CurrentStep = 30;
    // Without a splash nothing would set the expired flag, and the wait below would never end.
    if (!HasSplashScreen())
        co_return;
    auto expired = [this] { return m_SplashScreenTimerExpired; };
    // This wait has no time limit of its own and depends on the subscription made in
    // SubscribeSplash. The splash went up in step 1, so if its timer ran out during the steps
    // above, the condition already holds on arrival.
    co_await WaitUntil(expired);
}
