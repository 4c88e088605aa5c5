/*
 * Runs the login screen as a state machine, from the login buttons through sign-in and loading to
 * the main menu scene. A remembered login skips the buttons and starts in Login; a successful
 * sign-in then leads to LoggedIn or NewUser, and both end in LoadMainMenu. The sign-in and the
 * loads are coroutines that report back through callbacks, which change the state or open the one
 * dialog used for messages. The Facebook and Apple flags must be set before Login is entered,
 * because the sign-in and the load context both read them.
 */
#include "game/session/login/ksNewLoginFSM.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/session/dataload/ksBundleDownload.h"
#include "game/session/dataload/ksNewUserStart.h"
#include "game/session/dataload/ksReturningPlayerLoad.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/panels/ksPnlVersion.h"
#include "game/session/signin/ksSignIn.h"
#include "platform/webview/WebViewObject.h"

#include "BuildConfig.h"

using namespace Kestrune;

namespace
{
// Callers test the result before use, since a module may be absent.
template <typename T>
T* Module()
{
    return GameModulesManager::GetModuleMain<T>();
}
}

ksNewLoginFSM::ksNewLoginFSM() = default;
ksNewLoginFSM::~ksNewLoginFSM() = default;

ksPnlDialog* ksNewLoginFSM::dialog() const { return m_Pnl_Dialog.Get(); }

// ---------------------------------------------------------------------------------------
// Creation and start

void ksNewLoginFSM::Awake()
{
    ksGameFSM<ksNewLoginFSMState>::Awake();
    // These two panels come from the static UI and are looked up before the loop below, so that
    // they are closed with the others.
    m_Pnl_Loading = ksStaticUI::GetPanelMain<ksPnlLoading>(UIPanelId::s_PnlId_Loading);
    m_Pnl_Dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(UIPanelId::s_PnlId_Dialog);
    // The element type is spelled out because the panels have different classes, and a plain
    // braced list of them would not deduce a common one.
    for (ksUIPanel* panel : std::initializer_list<ksUIPanel*>{m_Pnl_Loading.Get(), m_Pnl_Dialog.Get(), m_Pnl_LoginButtons.Get(),
                                                              m_Pnl_Version.Get(), m_Pnl_LoginLoading.Get(), m_Pnl_Debug.Get()})
        if (panel)
            ksUI::Close(panel);
}

void ksNewLoginFSM::Start()
{
    // The playlist is set before playing starts; LoadMainMenu_Enter stops it and takes it away
    // again.
    MusicPlayer::SetPlaylistMain(m_Playlist);
    MusicPlayer::PlayMain();
    StartFSM();
}

// A stored Facebook setting outranks the live Facebook session: 1 goes straight to Login, while
// any other value, such as 0, moves on to the Apple check even if a session exists. The session
// counts only when the setting is missing. Without a remembered login of either kind the flow
// starts in Idle with the buttons.
ksNewLoginFSMState ksNewLoginFSM::startingState() const
{
    // The rule sets the sign-in's kind as it decides; it runs once, when the flow starts.
    auto* self = const_cast<ksNewLoginFSM*>(this);
    int32_t facebook = 0;
    if (GameSettings::TryGetIntMain(Settings::s_LoginWithFacebook, facebook))
    {
        if (facebook == 1)
        {
            self->m_UseFacebook = true;
            return ksNewLoginFSMState::Login;
        }
    }
    else if (FacebookManager::bIsInitializedMain() && FacebookManager::bIsLoggedInMain())
    {
        self->m_UseFacebook = true;
        return ksNewLoginFSMState::Login;
    }
    self->m_UseFacebook = false;
    int32_t apple = 0;
    if (GameSettings::TryGetIntMain(Settings::s_LoginWithApple, apple) && apple == 1)
    {
        self->m_UseApple = true;
        return ksNewLoginFSMState::Login;
    }
    self->m_UseApple = false;
    return ksNewLoginFSMState::Idle;
}

// ---------------------------------------------------------------------------------------
// Idle: the login buttons

void ksNewLoginFSM::Idle_Enter()
{
    // A dialog left from an earlier visit to Idle must not keep the back key blocked.
    m_QuitDialogOpened = false;
    // The device may sleep while it waits for the player. Idle_Exit turns that off again, so the
    // screen stays on through sign-in and loading.
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    SwitchPanels(UIGroup::Group_0, m_Pnl_Version.Get());
    if (ksPnlVersion* version = m_Pnl_Version.Get())
        version->SetVersion(KS_VERSION);
    SwitchPanels(UIGroup::Group_1, m_Pnl_LoginButtons.Get());
    if (ksPnlLoginButtons* buttons = m_Pnl_LoginButtons.Get())
    {
        // The tokens are kept so that Idle_Exit can remove exactly these handlers. Idle is entered
        // again after a cancelled sign-in or load, and leftover handlers would then answer one tap
        // twice.
        m_AppleRequestToken = buttons->onAppleLoginRequestedEvent().Subscribe([this] { On_Idle_AppleLoginRequested(); });
        m_FacebookRequestToken = buttons->onFacebookLoginRequestedEvent().Subscribe([this] { On_Idle_FacebookLoginRequested(); });
        m_GuestRequestToken = buttons->onGuestLoginRequestedEvent().Subscribe([this] { On_Idle_GuestLoginRequested(); });
    }
}

void ksNewLoginFSM::Idle_Update()
{
    // While the quit dialog is open, further presses of the back key are ignored; its close
    // callback lifts the block.
    if (m_QuitDialogOpened || !Input::backKeyDown())
        return;
    if (ksPnlDialog* dialog = m_Pnl_Dialog.Get())
    {
        dialog->Clear();
        dialog->SetTitle("lbl_quit_popup_title", true);
        dialog->SetMessage("lbl_quit_popup_text", true);
        dialog->SetCloseCallback([this] {
            HideDialog();
            m_QuitDialogOpened = false;
        });
        dialog->AddEntry("lbl_quit_popup_button", "", [] { Engine::Get().RequestQuit(); });
        ksUI::Open(dialog);
        // Set only once the dialog has really been opened, so a missing dialog leaves the back key
        // active.
        m_QuitDialogOpened = true;
    }
}

void ksNewLoginFSM::Idle_Exit()
{
    ClearGroup(UIGroup::Group_0);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // The handlers are removed before the group that holds the buttons is cleared.
    if (ksPnlLoginButtons* buttons = m_Pnl_LoginButtons.Get())
    {
        buttons->onAppleLoginRequestedEvent().Unsubscribe(m_AppleRequestToken);
        buttons->onFacebookLoginRequestedEvent().Unsubscribe(m_FacebookRequestToken);
        buttons->onGuestLoginRequestedEvent().Unsubscribe(m_GuestRequestToken);
    }
    m_AppleRequestToken = {};
    m_FacebookRequestToken = {};
    m_GuestRequestToken = {};
    ClearGroup(UIGroup::Group_1);
}

// The flag is set before the state changes, because entering Login starts the sign-in, which reads
// it.
void ksNewLoginFSM::On_Idle_FacebookLoginRequested()
{
    m_UseFacebook = true;
    fsm().ChangeState(ksNewLoginFSMState::Login);
}

void ksNewLoginFSM::On_Idle_GuestLoginRequested()
{
    // The alert shows once per device, whatever the player answers.
    const bool showAlert = ksPlayerUtils::showGuestAlert();
    // The old value was read first: the first guest tap sees true and gets the alert, later taps
    // see false and sign in directly.
    ksPlayerUtils::SetShowGuestAlert(false);
    if (!showAlert)
    {
        m_UseFacebook = false;
        fsm().ChangeState(ksNewLoginFSMState::Login);
        return;
    }
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
        return;
    dialog->Clear();
    dialog->SetTitle("lbl_guest_alert_title", true);
    dialog->SetMessage("lbl_guest_alert_message", true);
    // Closing the alert only hides it. The flow stays in Idle, where the player can choose again.
    dialog->SetCloseCallback([this] { HideDialog(); });
    // Both entries hide the dialog themselves before changing state, since leaving Idle does not
    // close it.
    dialog->AddEntry("lbl_guest_alert_btn_guest", "", [this] {
        HideDialog();
        m_UseFacebook = false;
        fsm().ChangeState(ksNewLoginFSMState::Login);
    });
    dialog->AddEntry("lbl_guest_alert_btn_facebook", "", [this] {
        HideDialog();
        m_UseFacebook = true;
        fsm().ChangeState(ksNewLoginFSMState::Login);
    });
    ksUI::Open(dialog);
}

// The same dialog serves every message in this flow, so each user calls Clear before filling it;
// nothing of the previous message may carry over.
void ksNewLoginFSM::HideDialog()
{
    if (ksPnlDialog* dialog = m_Pnl_Dialog.Get())
        ksUI::Close(dialog);
}

// ---------------------------------------------------------------------------------------
// Login: the sign-in

void ksNewLoginFSM::Login_Enter()
{
    // The developer options take effect from here on.
    ksPlayFabManager::SetForcedCustomIdMain(ksGameOptions::forceCustomIdMain() ? ksGameOptions::forcedCustomIdMain() : std::string());
    // The analytics switches are applied before Login() below, so whatever the sign-in reports
    // already follows them.
    GA::SetSendEventsMain(ksGameOptions::sendGAEventsMain());
    GA::SetPrintEventsMain(ksGameOptions::printGAEventsMain());
    AdjustHelper::SetbSendEventsMain(ksGameOptions::sendAdjustEventsMain());
    AdjustHelper::SetbPrintEventsMain(ksGameOptions::printAdjustEventsMain());

    SwitchPanels(UIGroup::Group_1, m_Pnl_LoginLoading.Get());
    // The same loading panel returns on every visit to Login, so the bar is set back to the start.
    SetLoginLoadingProgressBarFillPercentage(0.0f);
    Login();
}

// Used on entering Login and again by the retry button. Stopping the previous routine first keeps
// two sign-ins from running side by side and both calling back.
void ksNewLoginFSM::Login()
{
    StopLoginRoutine();
    m_LoginRoutine = StartCoroutine(ksSignIn::Login_Routine(
        m_UseApple, m_UseFacebook,
        [this] {
            // This sign-in's load and menu send their arrival events again.
            m_ArrivedLoadingEventRaised = false;
            m_ArrivedMenuEventRaised = false;
            OnLoginCompleted();
        },
        [this](const std::string& i_Title, const std::string& i_Message) { OnLoginFailed(i_Title, i_Message); }));
}

// A sign-in can succeed without finding an account. The client is then not logged in, and the flow
// takes the new player's path instead of the returning player's load.
void ksNewLoginFSM::OnLoginCompleted()
{
    fsm().ChangeState(PlayFabManager::isClientLoggedInMain() ? ksNewLoginFSMState::LoggedIn : ksNewLoginFSMState::NewUser);
}

// The state stays Login while the dialog is open. Retry therefore calls Login() directly, without
// repeating Login_Enter, whereas closing the dialog goes back to the buttons.
void ksNewLoginFSM::OnLoginFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage)
{
    StopLoginRoutine();
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
        return;
    dialog->Clear();
    // The false marks a finished text; the calls that pass an "lbl_" key use true.
    dialog->SetTitle(i_ErrorTitle, false);
    dialog->SetMessage(i_ErrorMessage, false);
    dialog->SetCloseCallback([this] {
        HideDialog();
        fsm().ChangeState(ksNewLoginFSMState::Idle);
    });
    dialog->AddEntry("lbl_common_retry", "", [this] {
        HideDialog();
        Login();
    });
    ksUI::Open(dialog);
}

// ---------------------------------------------------------------------------------------
// NewUser and LoggedIn: the loads

void ksNewLoginFSM::NewUser_Enter() { NewUserLoadData(); }

void ksNewLoginFSM::LoggedIn_Enter() { LoadData(); }

// This load takes only a success callback, unlike LoadData, so NewUser has no failure dialog of
// its own.
void ksNewLoginFSM::NewUserLoadData()
{
    StopNewUserLoadDataRoutine();
    m_NewUserLoadDataRoutine = StartCoroutine(NewUserLoadData_Routine([this] { On_NewUser_DataLoadedSuccedeed(); }));
}

void ksNewLoginFSM::On_NewUser_DataLoadedSuccedeed() { fsm().ChangeState(ksNewLoginFSMState::LoadMainMenu); }

// Called on entering LoggedIn and by the retry entry. Each call starts the load from its
// beginning, with a freshly made context.
void ksNewLoginFSM::LoadData()
{
    StopLoadDataRoutine();
    m_LoadDataRoutine = StartCoroutine(LoadData_Routine(
        [this] { On_LoggedIn_DataLoadedSuccedeed(); },
        [this](const std::string& i_Title, const std::string& i_Message, bool i_AllowRetry, bool i_AllowCancel) {
            On_LoggedIn_DataLoadedFailed(i_Title, i_Message, i_AllowRetry, i_AllowCancel);
        }));
}

void ksNewLoginFSM::On_LoggedIn_DataLoadedSuccedeed() { fsm().ChangeState(ksNewLoginFSMState::LoadMainMenu); }

// The two flags choose the buttons. Retry and cancel both true give a retry entry and a way back
// to Idle; only one true gives just that choice. Both false mean that the session cannot go on, so
// the single entry reads "restart" and restarts the game.
void ksNewLoginFSM::On_LoggedIn_DataLoadedFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry,
                                                 bool i_AllowCancel)
{
    StopLoadDataRoutine();
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
        return;
    const bool forceRestart = !i_AllowRetry && !i_AllowCancel;
    dialog->Clear();
    dialog->SetTitle(i_ErrorTitle, false);
    dialog->SetMessage(i_ErrorMessage, false);
    // The close callback is set only when the load may be cancelled, as it leads back to Idle.
    if (i_AllowCancel)
        dialog->SetCloseCallback([this] {
            HideDialog();
            fsm().ChangeState(ksNewLoginFSMState::Idle);
        });
    if (i_AllowRetry || forceRestart)
        dialog->AddEntry(forceRestart ? "lbl_common_restart" : "lbl_common_retry", "", [this, forceRestart] {
            if (forceRestart)
            {
                // Returns without hiding the dialog or loading again, because the restart replaces
                // both.
                ksSessionManager::RestartMain();
                return;
            }
            HideDialog();
            LoadData();
        });
    ksUI::Open(dialog);
}

// The load calls this instead of its success or failure callback, so the routine is stopped here
// and no state change follows.
void ksNewLoginFSM::On_LoggedIn_VersionCheckFailed()
{
    StopLoadDataRoutine();
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
        return;
    dialog->Clear();
    dialog->SetTitle("lbl_title_error_version", true);
    dialog->SetMessage("lbl_message_error_version", true);
    // The dialog stays: an outdated client has no way back into the game.
    dialog->AddEntry("lbl_button_error_version", "", [] {
        // The address is the store page's prefix followed by the package id. If no browser can be
        // launched, the failure is logged and the dialog remains for another try.
        const std::string url = s_StorePageUrl + s_PackageId;
        if (!WebViewObject::LaunchSystemBrowser(url))
            Log::Warning("[Login] Cannot open the store page " + url);
    });
    ksUI::Open(dialog);
}

// Collects what both loads need from this object. The callbacks hold this pointer, so a context
// must not be used after the state machine is gone.
ksLoadDataContext ksNewLoginFSM::MakeLoadContext()
{
    ksLoadDataContext context;
    context.m_LoadingPanel = m_Pnl_LoginLoading;
    context.m_UseFacebook = m_UseFacebook;
    context.m_UseApple = m_UseApple;
    context.m_AssetBundleStartDownloadEvents = m_AssetBundleStartDownloadEvents;
    context.m_AssetBundleEndDownloadEvents = m_AssetBundleEndDownloadEvents;
    context.m_FakeWheel = m_FakeWheel;
    context.m_FakeWheelResult = m_FakeWheelResult;
    // Passed by address, so a mark the load sets survives into a retry and can keep the arrival
    // event from being sent twice. The next successful sign-in clears it.
    context.m_ArrivedLoadingEventRaised = &m_ArrivedLoadingEventRaised;
    context.m_OnVersionCheckFailed = [this] { On_LoggedIn_VersionCheckFailed(); };
    context.m_ClearBundleCache = [this] { return ClearBundleCache(); };
    return context;
}

// Not a coroutine itself: it hands back the one it is given. The context is thus built at the
// moment of the call, with the login flags as they are then.
Coroutine ksNewLoginFSM::LoadData_Routine(OnNewLoadDataSuccedeed i_OnSuccess, OnNewLoadDataFailed i_OnFail)
{
    return ksReturningPlayerLoad::LoadData_Routine(MakeLoadContext(), std::move(i_OnSuccess), std::move(i_OnFail));
}

Coroutine ksNewLoginFSM::NewUserLoadData_Routine(OnNewLoadDataSuccedeed i_OnSuccess)
{
    return ksNewUserStart::NewUserLoadData_Routine(MakeLoadContext(), std::move(i_OnSuccess));
}

// ---------------------------------------------------------------------------------------
// LoadMainMenu

void ksNewLoginFSM::LoadMainMenu_Enter()
{
    ksUserLoginModule* login = Module<ksUserLoginModule>();
    // The event goes out only for a logged-in client, and once per sign-in thanks to the flag.
    if (PlayFabManager::isClientLoggedInMain() && login && !m_ArrivedMenuEventRaised)
    {
        // Apple is what remains when the user is neither guest nor Facebook. A Facebook user whose
        // account was linked to a guest gives LOGIN, ExistingArrivedMenu, Facebook, LinkFB; the
        // Facebook link is tested first, so at most one link part is added.
        const std::string kind = login->isGuestUser() ? "Guest" : login->isFacebookUser() ? "Facebook" : "Apple";
        DesignEventParts event{"LOGIN", "ExistingArrivedMenu", kind};
        if (login->facebookLinkedToGuest())
            event.emplace_back("LinkFB");
        else if (login->appleLinkedToGuest())
            event.emplace_back("LinkApple");
        GA::NewDesignEventMain(event);
        m_ArrivedMenuEventRaised = true;
    }
    MusicPlayer::StopMain();
    // The music player lets go of this screen's playlist before the scene changes.
    MusicPlayer::SetPlaylistMain(nullptr);
    if (ksMainMenuModule* menu = Module<ksMainMenuModule>())
    {
        // Clears any result of an earlier match, so the menu opens as after a login and not as
        // after a game.
        menu->SetComingFromMatch(false);
        menu->SetLastMatchWon(false);
        menu->SetLastMatchDraw(false);
        menu->SetLastMatchCategory(GameCategory::None);
    }
    // Comes last, once the event is sent and the menu module is prepared for the new scene.
    Engine::Get().LoadScene(SceneName::GetSceneName(m_SkipMenu ? GameScene::TestMenu : GameScene::MainMenu));
}

// ---------------------------------------------------------------------------------------
// Panels and routines

void ksNewLoginFSM::SetLoginLoadingProgressBarFillPercentage(float i_Percentage)
{
    if (ksPnlLoginLoading* loading = m_Pnl_LoginLoading.Get())
        loading->SetProgressBarFillPercentage(i_Percentage);
}

void ksNewLoginFSM::SetLoginLoadingDetail(const std::string& i_Text)
{
    if (ksPnlLoginLoading* loading = m_Pnl_LoginLoading.Get())
        loading->SetLoadingDetail(i_Text);
}

// Can be called when nothing runs, which is how Login() uses it on the first attempt. The handle
// is emptied in either case, so it never refers to a finished routine afterwards.
void ksNewLoginFSM::StopLoginRoutine()
{
    if (m_LoginRoutine.IsRunning())
        StopCoroutine(m_LoginRoutine);
    m_LoginRoutine = {};
}

// Called before each load and again by both failure handlers, so no old load goes on behind their
// dialogs.
void ksNewLoginFSM::StopLoadDataRoutine()
{
    if (m_LoadDataRoutine.IsRunning())
        StopCoroutine(m_LoadDataRoutine);
    m_LoadDataRoutine = {};
}

void ksNewLoginFSM::StopNewUserLoadDataRoutine()
{
    if (m_NewUserLoadDataRoutine.IsRunning())
        StopCoroutine(m_NewUserLoadDataRoutine);
    m_NewUserLoadDataRoutine = {};
}

void ksNewLoginFSM::OpenLoading(const std::string& i_CustomLabel)
{
    ksPnlLoading* loading = m_Pnl_Loading.Get();
    if (!loading)
        return;
    // An empty label leaves the panel's current text as it is.
    if (!i_CustomLabel.empty())
        loading->SetLabel(i_CustomLabel);
    ksUI::Open(loading);
}

void ksNewLoginFSM::CloseLoading()
{
    if (ksPnlLoading* loading = m_Pnl_Loading.Get())
        ksUI::Close(loading);
}

// Serves both the load context and the developer button; the result tells whether the cache was
// cleared.
bool ksNewLoginFSM::ClearBundleCache() { return ksBundleDownload::ClearBundleCache(); }

// ---------------------------------------------------------------------------------------
// Developer switches

void ksNewLoginFSM::SetUseForcedCustomId(bool i_Value) { ksGameOptions::forceCustomIdMain(i_Value); }
// Only stores the id. Login_Enter passes it on the next time Login is entered, and only while the
// forced-id switch is on; a retry from the error dialog does not pick it up.
void ksNewLoginFSM::SetForcedCustomId(const std::string& i_Value) { ksGameOptions::forcedCustomIdMain(i_Value); }
// The number is appended without padding, so a draw of 4217 gives the prefix followed by "4217".
// Nothing prevents the same id from being drawn again.
void ksNewLoginFSM::GenerateRandomCustomId() { ksGameOptions::forcedCustomIdMain(s_RandomCustomIdPrefix + std::to_string(Random::Range(0, 100000))); }
void ksNewLoginFSM::SetUploadReplayLogic(bool i_Value) { ksGameOptions::uploadReplayLogicMain(i_Value); }
// The four event switches below are stored options too, and Login_Enter applies them on its next
// run.
void ksNewLoginFSM::SetPrintAnalyticsEvents(bool i_Value) { ksGameOptions::printGAEventsMain(i_Value); }
void ksNewLoginFSM::SetSendAnalyticsEvents(bool i_Value) { ksGameOptions::sendGAEventsMain(i_Value); }
void ksNewLoginFSM::SetPrintAdjustEvents(bool i_Value) { ksGameOptions::printAdjustEventsMain(i_Value); }
void ksNewLoginFSM::SetSendAdjustEvents(bool i_Value) { ksGameOptions::sendAdjustEventsMain(i_Value); }
void ksNewLoginFSM::SetUseAssetBundleLocalServer(bool i_Value) { ksGameOptions::useAssetBundleLocalServerMain(i_Value); }
void ksNewLoginFSM::SetLocalServerAddress(const std::string& i_Value) { ksGameOptions::localServerAddressMain(i_Value); }
void ksNewLoginFSM::SetLocalServerPort(const std::string& i_Value) { ksGameOptions::localServerPortMain(i_Value); }

void ksNewLoginFSM::OnClearCache()
{
    // The cache is cleared before the dialog is looked up, so the clearing happens even when there
    // is no dialog to report it.
    const bool cleared = ClearBundleCache();
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
        return;
    dialog->Clear();
    dialog->SetTitle("Cache", false);
    dialog->SetMessage(cleared ? "Cache cleared." : "Can't clear cache.", false);
    dialog->SetCloseCallback([this] { HideDialog(); });
    ksUI::Open(dialog);
}

void ksNewLoginFSM::ShowMediationTestSuite() { GoogleMobileAd::ShowTestSuiteMain(); }
