/*
 * Takes a new player from bundle download through login and data load to the main menu, one
 * coroutine per stage. A state's Enter handler starts its routine, the routine's success callback
 * changes the state, and that change enters the next handler. A failure leaves the state as it is:
 * the handle is cleared and the shared dialog offers to run the same routine again or, for some
 * data-load errors, to restart the session. The routines and their callbacks hold a plain pointer
 * to this object, so they rely on it outliving them. The two panels are weak references and are
 * checked before use.
 */
#include "game/session/assetdownload/ksNewAssetDownloadFSM.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/session/dataload/ksBundleDownload.h"
#include "game/session/dataload/ksLoadDataSteps.h"
#include "game/session/dataload/ksNewPlayerLoad.h"
#include "game/session/login/ksNewLoginFSM.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/signin/ksSignIn.h"
#include "platform/webview/WebViewObject.h"

using namespace Kestrune;

ksNewAssetDownloadFSM::ksNewAssetDownloadFSM() = default;
ksNewAssetDownloadFSM::~ksNewAssetDownloadFSM() = default;

// The dialog comes from the panels that ksBootstrap registers and keeps across scenes, so it may
// still be open from earlier use; it is closed here before this scene shows anything.
void ksNewAssetDownloadFSM::Awake()
{
    ksGameFSM<ksNewAssetDownloadFSMState>::Awake();
    m_Pnl_Dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(UIPanelId::s_PnlId_Dialog);
    if (ksPnlDialog* dialog = m_Pnl_Dialog.Get())
        ksUI::Close(dialog);
    if (ksPnlLoginLoading* loading = m_Pnl_Loading.Get())
        ksUI::Close(loading);
}

// The playlist is set before PlayMain so that this scene's music is what starts. StartFSM comes
// last; startingState() names DownloadBundles as the first state.
void ksNewAssetDownloadFSM::Start()
{
    MusicPlayer::SetPlaylistMain(m_Playlist);
    MusicPlayer::PlayMain();
    StartFSM();
}

// Labels the analytics events of this flow. The guest flag is tested first, so a module with both
// the guest and Facebook flags set gives "Guest"; with neither flag, or with no module, the result
// is "Apple". At DownloadBundles_Enter it reads what the module held before this login, while at
// LoadMainMenu_Enter it reads the flags Login_Routine has just written.
std::string ksNewAssetDownloadFSM::LoginKind()
{
    const ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>();
    if (!login)
        return "Apple";
    return login->isGuestUser() ? "Guest" : login->isFacebookUser() ? "Facebook" : "Apple";
}

// ---------------------------------------------------------------------------------------
// States

void ksNewAssetDownloadFSM::DownloadBundles_Enter()
{
    SwitchPanels(UIGroup::Group_0, m_Pnl_Loading.Get());
    GA::NewDesignEventMain({"LOGIN", "NewArrivedLoading2", LoginKind()});
    StartDownloadBundles();
}

void ksNewAssetDownloadFSM::Login_Enter() { StartLogin(); }

void ksNewAssetDownloadFSM::LoggedIn_Enter() { StartLoadData(); }

void ksNewAssetDownloadFSM::LoadMainMenu_Enter()
{
    GA::NewDesignEventMain({"LOGIN", "NewArrivedMenu", LoginKind()});
    MusicPlayer::StopMain();
    // Replaces the playlist that Start() set, so the music player is not left pointing at this
    // scene's list when the next scene loads.
    MusicPlayer::SetPlaylistMain(nullptr);
    // The module is reached through GameModulesManager and not through this scene, so results left
    // from the tutorial match are cleared before the menu loads and can read them.
    if (ksMainMenuModule* menu = GameModulesManager::GetModuleMain<ksMainMenuModule>())
    {
        menu->SetComingFromMatch(false);
        menu->SetLastMatchWon(false);
        menu->SetMode(ksMainMenuMode::Default);
        menu->SetLastMatchDraw(false);
        menu->SetLastMatchLost(false);
        menu->SetLastMatchCategory(GameCategory::None);
    }
    Engine::Get().LoadScene(SceneName::GetSceneName(GameScene::MainMenu));
}

// ---------------------------------------------------------------------------------------
// Panels

void ksNewAssetDownloadFSM::SetLoginLoadingProgressBarFillPercentage(float i_Percentage)
{
    if (ksPnlLoginLoading* loading = m_Pnl_Loading.Get())
        loading->SetProgressBarFillPercentage(i_Percentage);
}

void ksNewAssetDownloadFSM::SetLoginLoadingDetail(const std::string& i_Text)
{
    if (ksPnlLoginLoading* loading = m_Pnl_Loading.Get())
        loading->SetLoadingDetail(i_Text);
}

bool ksNewAssetDownloadFSM::ClearBundleCache() { return ksBundleDownload::ClearBundleCache(); }

// Builds a fresh context for each run of the download and data-load routines. An outdated client
// is reported through its own callback here and not through the failure callbacks, because it
// needs a dialog without a retry. Both lambdas capture this, so the context must not be used after
// the object is gone.
ksLoadDataContext ksNewAssetDownloadFSM::LoadContext()
{
    ksLoadDataContext context;
    context.m_LoadingPanel = m_Pnl_Loading;
    context.m_AssetBundleStartDownloadEvents = m_AssetBundleStartDownloadEvents;
    context.m_AssetBundleEndDownloadEvents = m_AssetBundleEndDownloadEvents;
    context.m_OnVersionCheckFailed = [this] { OnLoadDataVersionCheckFailed(); };
    context.m_ClearBundleCache = [this] { return ClearBundleCache(); };
    return context;
}

// ---------------------------------------------------------------------------------------
// Routines

void ksNewAssetDownloadFSM::StartDownloadBundles()
{
    // Stopping first keeps at most one download running and lets a retry begin from scratch;
    // StartLogin and StartLoadData follow the same pattern.
    StopDownloadBundles();
    m_DownloadBundlesRoutine = StartCoroutine(ksBundleDownload::DownloadBundlesRoutine(
        LoadContext(), [this] { OnDownloadBundlesSucceeded(); },
        [this](const std::string& i_Title, const std::string& i_Message) { OnDownloadBundlesFailed(i_Title, i_Message); }));
}

void ksNewAssetDownloadFSM::StartLogin()
{
    StopLogin();
    m_LoginRoutine = StartCoroutine(Login_Routine([this] { OnLoginSucceeded(); },
                                                  [this](const std::string& i_Title, const std::string& i_Message) { OnLoginFailed(i_Title, i_Message); }));
}

void ksNewAssetDownloadFSM::StartLoadData()
{
    StopLoadData();
    m_LoadDataRoutine = StartCoroutine(ksNewPlayerLoad::LoadData_Routine(
        LoadContext(), [this] { OnLoadDataSucceeded(); },
        [this](const std::string& i_Title, const std::string& i_Message, bool i_AllowRetry) { OnLoadDataFailed(i_Title, i_Message, i_AllowRetry); }));
}

// May be called with nothing running: the handle is tested first and then reset, so
// downloadBundlesRunning() reads from an empty handle afterwards. The other two Stop methods work
// the same way on their own handles.
void ksNewAssetDownloadFSM::StopDownloadBundles()
{
    if (m_DownloadBundlesRoutine.IsRunning())
        StopCoroutine(m_DownloadBundlesRoutine);
    m_DownloadBundlesRoutine = {};
}

void ksNewAssetDownloadFSM::StopLogin()
{
    if (m_LoginRoutine.IsRunning())
        StopCoroutine(m_LoginRoutine);
    m_LoginRoutine = {};
}

void ksNewAssetDownloadFSM::StopLoadData()
{
    if (m_LoadDataRoutine.IsRunning())
        StopCoroutine(m_LoadDataRoutine);
    m_LoadDataRoutine = {};
}

// These three run inside the routine that has just succeeded. The state they enter starts a
// routine under a different handle, or loads a scene, so the finishing routine is not stopped by
// its own success.
void ksNewAssetDownloadFSM::OnDownloadBundlesSucceeded() { fsm().ChangeState(ksNewAssetDownloadFSMState::Login); }
void ksNewAssetDownloadFSM::OnLoginSucceeded() { fsm().ChangeState(ksNewAssetDownloadFSMState::LoggedIn); }
void ksNewAssetDownloadFSM::OnLoadDataSucceeded() { fsm().ChangeState(ksNewAssetDownloadFSMState::LoadMainMenu); }

// ---------------------------------------------------------------------------------------
// Dialogs

void ksNewAssetDownloadFSM::HideDialog()
{
    if (ksPnlDialog* dialog = m_Pnl_Dialog.Get())
        ksUI::Close(dialog);
}

// i_Localize covers the title and the message only; i_Entry is handed over as a label id in either
// case. Without the panel nothing is shown and neither callback is kept.
void ksNewAssetDownloadFSM::ShowDialog(const std::string& i_Title, const std::string& i_Message, bool i_Localize, const std::string& i_Entry,
                                       std::function<void()> i_OnEntry, std::function<void()> i_OnClose)
{
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
        return;
    // The panel is shared and AddEntry adds to it, so what an earlier user left must go before
    // this text and entry are set.
    dialog->Clear();
    dialog->SetTitle(i_Title, i_Localize);
    dialog->SetMessage(i_Message, i_Localize);
    if (i_OnClose)
        dialog->SetCloseCallback(std::move(i_OnClose));
    dialog->AddEntry(i_Entry, "", std::move(i_OnEntry));
    ksUI::Open(dialog);
}

// The texts arrive ready to show, hence no localisation. The routine is stopped before the dialog
// opens, so nothing is downloading while the player decides.
void ksNewAssetDownloadFSM::OnDownloadBundlesFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage)
{
    StopDownloadBundles();
    // Closing the dialog retries as its entry does: there is nowhere else to go from here.
    const auto retry = [this] {
        HideDialog();
        StartDownloadBundles();
    };
    ShowDialog(i_ErrorTitle, i_ErrorMessage, false, s_LabelId_Retry, retry, retry);
}

// Called from within Login_Routine, which has already localised both texts. The entry runs the
// whole login again, including the reading of the settings that choose the login kind.
void ksNewAssetDownloadFSM::OnLoginFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage)
{
    StopLogin();
    ShowDialog(i_ErrorTitle, i_ErrorMessage, false, s_LabelId_Retry,
               [this] {
                   HideDialog();
                   StartLogin();
               },
               nullptr);
}

// i_AllowRetry chooses between loading the data again and restarting the session. The restart
// entry captures nothing, so it does not depend on this object during the restart.
void ksNewAssetDownloadFSM::OnLoadDataFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry)
{
    StopLoadData();
    if (i_AllowRetry)
        ShowDialog(i_ErrorTitle, i_ErrorMessage, false, s_LabelId_Retry,
                   [this] {
                       HideDialog();
                       StartLoadData();
                   },
                   nullptr);
    else
        ShowDialog(i_ErrorTitle, i_ErrorMessage, false, s_LabelId_Restart, [] { ksSessionManager::RestartMain(); }, nullptr);
}

// Unlike the failure handlers above, this one passes label ids, so the dialog is told to localise
// them.
void ksNewAssetDownloadFSM::OnLoadDataVersionCheckFailed()
{
    StopLoadData();
    // The dialog stays: an outdated client has no way on.
    ShowDialog("lbl_title_error_version", "lbl_message_error_version", true, "lbl_button_error_version",
               [] {
                   const std::string url = ksNewLoginFSM::s_StorePageUrl + ksNewLoginFSM::s_PackageId;
                   if (!WebViewObject::LaunchSystemBrowser(url))
                       Log::Warning("[AssetDownload] Cannot open the store page " + url);
               },
               nullptr);
}

// ---------------------------------------------------------------------------------------
// Account creation

Coroutine ksNewAssetDownloadFSM::Login_Routine(std::function<void()> i_OnSuccess, OnFailed i_OnFail)
{
    // Credentials of an earlier login go first, so that the isClientLoggedInMain() check further
    // down is about this login.
    PlayFabManager::ForgetClientCredentialsMain();
    // BuildCustomIdMain also fills validDeviceId, which decides below whether a guest logs in by
    // custom id or by Android device id. The id is built for Facebook and Apple players too,
    // because the device report takes it.
    bool validDeviceId = false;
    const std::string guestId = ksPlayFabManager::BuildCustomIdMain(validDeviceId);
    const bool useApple = GameSettings::GetIntMain(Settings::s_LoginWithApple) == 1;
    const bool useFacebook = GameSettings::GetIntMain(Settings::s_LoginWithFacebook) == 1;
    const std::string kind = ksSignIn::LoginType(useApple, useFacebook);

    // The answer is shared between this routine and the two callbacks, which hold their own
    // copies; a late callback therefore still has something to write to if the routine has ended.
    ksLoadDataSteps::Answer login = ksLoadDataSteps::NewAnswer();
    {
        auto onSuccess = [login](const nlohmann::json&) {
            login->arrived = true;
            login->failed = false;
        };
        auto onFail = [login](const BackendError* i_Error) {
            login->arrived = true;
            login->failed = true;
            if (i_Error)
                login->error = *i_Error;
        };
        // One login call goes out. Facebook is tested first, then Apple, and the guest logins are
        // used when neither setting is 1.
        if (useFacebook)
            PlayFabManager::LoginWithFacebookMain(FacebookManager::accessTokenMain(), true, onSuccess, onFail);
        else if (useApple)
            PlayFabManager::LoginWithIOSDeviceIdMain(AppleSignIn::GetUserIdMain(), "", "", AppleSignIn::GetIdentityTokenMain(), true, onSuccess,
                                                     onFail);
        else if (validDeviceId)
            PlayFabManager::LoginWithCustomIdMain(guestId, true, onSuccess, onFail);
        else
            PlayFabManager::LoginWithAndroidDeviceIdMain(guestId, true, onSuccess, onFail);
    }
    // A plain pointer into the answer; it stays good across the wait because the local login lives
    // in the coroutine frame.
    const ksLoadAnswer* loginState = login.get();
    co_await WaitUntil(ksLoadDataSteps::Arrived(loginState));
    // The wait can end without an answer, so a missing answer counts as a failure as well. In that
    // case, or when the backend gave no error object, error may be null and the connection message
    // is used.
    if (!loginState->arrived || loginState->failed)
    {
        const BackendError* error = loginState->errorObject();
        std::string message;
        // 1002 is the backend's code for a banned account. It gets its own event and text; other
        // codes share the connection text and differ only in the error name sent to analytics.
        if (error && error->code == 1002)
        {
            GA::NewDesignEventMain({"NEWERROR", "LoginNew", kind, "AccountBanned"});
            message = TextManager::GetLocalizedTextMain("lbl_message_error_login_banned");
            // The guest id is the guest's credential: the dialog shows only its digest.
            if (!useFacebook && !useApple)
                message += " (ServerId: " + ksSignIn::GuestIdDigest(guestId) + ")";
        }
        else
        {
            GA::NewDesignEventMain({"NEWERROR", "LoginNew", kind, "Failed", ksLoadDataSteps::ErrorCodeName(error)});
            message = TextManager::GetLocalizedTextMain("lbl_message_error_connection");
        }
        if (i_OnFail)
            i_OnFail(TextManager::GetLocalizedTextMain("lbl_title_error_connection"), message);
        // i_OnFail reaches StopLogin(), which acts on this very routine, so no work may follow the
        // callback.
        co_return;
    }
    Log::Info(useFacebook ? "PlayFab Logged In with facebook." : useApple ? "PlayFab Logged In with apple." : "PlayFab Logged In with custom.");

    // Gates the device report and the analytics calls. The user setup and the module flags below
    // do not depend on it.
    const bool loggedIn = PlayFabManager::isClientLoggedInMain();
    if (loggedIn)
    {
        // A failed report does not hold the new player back.
        ksLoadDataSteps::Answer report =
            ksLoadDataSteps::BeginCloudFunction(ksSignIn::s_CloudFunction_UploadDeviceAndOSInfo, ksSignIn::BuildDeviceReport(guestId, useApple, useFacebook));
        // The routine waits for the report to finish but does not read its outcome.
        const ksLoadAnswer* reportState = report.get();
        co_await WaitUntil(ksLoadDataSteps::Arrived(reportState));
        Log::Info("Device and OS info uploaded.");
    }

    ksPlayerUtils::SetupUser(true);
    if (loggedIn)
    {
        GA::NewDesignEventMain({"LOGIN", "New", kind});
        // The player's id is set ahead of the TUT_End event, so that the helper has it by the time
        // the event is sent.
        AdjustHelper::SetCallbackIdMain(PlayFabManager::currentUserPlayFabIdMain());
        AdjustHelper::NewSimpleEventMain("TUT_End", "");
        FacebookManager::LogAppEventUniqueMain("TUT_End", nullptr);
    }
    // These flags must be written before i_OnSuccess, since the later states read them through
    // LoginKind(). With both settings off, the Facebook and Apple flags are false and the guest
    // flag is true.
    if (ksUserLoginModule* module = GameModulesManager::GetModuleMain<ksUserLoginModule>())
    {
        module->SetIsNewUser(true);
        module->SetIsFacebookUser(useFacebook);
        module->SetIsAppleUser(useApple);
        module->SetFacebookLinkedToGuest(false);
        module->SetAppleLinkedToGuest(false);
        module->SetIsGuestUser(!useFacebook && !useApple);
    }
    // 0.8 leaves the last part of the bar to the data load, which receives the same panel through
    // LoadContext().
    SetLoginLoadingProgressBarFillPercentage(0.8f);
    // Last on purpose: the callback changes the state and starts the data load, so the setup above
    // has to be complete by then.
    if (i_OnSuccess)
        i_OnSuccess();
}
