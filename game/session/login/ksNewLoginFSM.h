#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "game/backend/results/ksFakeWheelResult.h"
#include "game/presentation/audio/MusicPlaylist.h"
#include "game/presentation/flow/ksGameFSM.h"
#include "game/session/dataload/ksBundleDownload.h"
#include "game/session/dataload/ksLoadDataContext.h"
#include "game/session/login/ksNewLoginFSMState.h"

#include <functional>
#include <memory>
#include <string>

class ksPnlLoginButtons;
class ksPnlVersion;
class ksPnlLoginLoading;
class ksPnlLoading;
class ksPnlDialog;

// The flow of the "Login" scene: the login buttons, or a sign-in with the kind remembered from
// the last run; then the returning player's data load or the new player's start; then the main
// menu. Every failure ends in the shared dialog (retry, back to the buttons, a session restart,
// or the store page when the client is too old). It also carries the developer switches the
// scene's debug panel raises.
class ksNewLoginFSM : public ksGameFSM<ksNewLoginFSMState>
{
    KS_STATE_HANDLERS(ksNewLoginFSM, Idle_Enter, Idle_Update, Idle_Exit, Login_Enter, NewUser_Enter, LoggedIn_Enter, LoadMainMenu_Enter)

public:
    // Callbacks of the load routines.
    using OnNewLoadDataSuccedeed = std::function<void()>;
    using OnNewLoadDataFailed =
        std::function<void(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry, bool i_AllowCancel)>;

    // The longest wait for the bundle cache to become ready, in seconds.
    static constexpr float s_Caching_MaxInitTime = ksBundleDownload::s_Caching_MaxInitTime;
    static inline const std::string s_RandomCustomIdPrefix = "2tarvelk_test_";
    // The application's page on the store, followed by its package id.
    static inline const std::string s_StorePageUrl = "https://play.google.com/store/apps/details?id=";
    static inline std::string s_PackageId = "com.quorvel.kestrune";

    // Scene configuration; the flow never writes it. Every panel may be missing.
    bool m_AssetBundleStartDownloadEvents = false;
    bool m_AssetBundleEndDownloadEvents = false;
    WeakRef<ksPnlLoginButtons> m_Pnl_LoginButtons;
    WeakRef<ksPnlVersion> m_Pnl_Version;
    WeakRef<ksPnlLoginLoading> m_Pnl_LoginLoading;
    // The developer panel of the scene (its events are bound by the scene); hidden at creation.
    WeakRef<ksUIPanel> m_Pnl_Debug;
    std::shared_ptr<MusicPlaylist> m_Playlist;
    bool m_FakeWheel = false;
    ksFakeWheelResult m_FakeWheelResult;
    bool m_SkipMenu = false;

    ksNewLoginFSM();
    ~ksNewLoginFSM() override;

    ksNewLoginFSMState startingState() const override;

    // State handlers.
    void Idle_Enter();
    void Idle_Update();
    void Idle_Exit();
    void Login_Enter();
    void NewUser_Enter();
    void LoggedIn_Enter();
    void LoadMainMenu_Enter();

    // Sign-in.
    void Login();
    void OnLoginCompleted();
    void OnLoginFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage);

    // The loads.
    void NewUserLoadData();
    void On_NewUser_DataLoadedSuccedeed();
    void LoadData();
    void On_LoggedIn_DataLoadedSuccedeed();
    void On_LoggedIn_DataLoadedFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry, bool i_AllowCancel);
    void On_LoggedIn_VersionCheckFailed();
    // The routines the flow runs: the returning player's data load and the new player's start.
    Coroutine LoadData_Routine(OnNewLoadDataSuccedeed i_OnSuccess, OnNewLoadDataFailed i_OnFail);
    Coroutine NewUserLoadData_Routine(OnNewLoadDataSuccedeed i_OnSuccess);

    // What a load routine takes from this flow for one run.
    ksLoadDataContext MakeLoadContext();

    // What the routines show on the login-loading panel (skipped without the panel).
    void SetLoginLoadingProgressBarFillPercentage(float i_Percentage);
    void SetLoginLoadingDetail(const std::string& i_Text);

    void StopLoginRoutine();
    void StopLoadDataRoutine();
    void StopNewUserLoadDataRoutine();
    void OpenLoading(const std::string& i_CustomLabel);
    void CloseLoading();
    // Clears the cache of downloaded bundles; false when it could not.
    bool ClearBundleCache();

    // Developer switches, bound by the scene to the debug panel's events.
    void OnForceIdChanged(bool i_Value) { SetUseForcedCustomId(i_Value); }
    void SetUseForcedCustomId(bool i_Value);
    void OnCustomIdChanged(const std::string& i_Value) { SetForcedCustomId(i_Value); }
    void SetForcedCustomId(const std::string& i_Value);
    void OnGenerateRamdomId() { GenerateRandomCustomId(); }
    void GenerateRandomCustomId();
    void OnUploadReplayLogicChanged(bool i_Value) { SetUploadReplayLogic(i_Value); }
    void SetUploadReplayLogic(bool i_Value);
    void OnPrintAnalyticsEventsChanged(bool i_Value) { SetPrintAnalyticsEvents(i_Value); }
    void SetPrintAnalyticsEvents(bool i_Value);
    void OnSendAnalyticsEventsChanged(bool i_Value) { SetSendAnalyticsEvents(i_Value); }
    void SetSendAnalyticsEvents(bool i_Value);
    void OnPrintAdjustEventsChanged(bool i_Value) { SetPrintAdjustEvents(i_Value); }
    void SetPrintAdjustEvents(bool i_Value);
    void OnSendAdjustEventsChanged(bool i_Value) { SetSendAdjustEvents(i_Value); }
    void SetSendAdjustEvents(bool i_Value);
    void OnUseAssetBundleLocalServerChanged(bool i_Value) { SetUseAssetBundleLocalServer(i_Value); }
    void SetUseAssetBundleLocalServer(bool i_Value);
    void OnLocalServerAddressChanged(const std::string& i_Value) { SetLocalServerAddress(i_Value); }
    void SetLocalServerAddress(const std::string& i_Value);
    void OnLocalServerPortChanged(const std::string& i_Value) { SetLocalServerPort(i_Value); }
    void SetLocalServerPort(const std::string& i_Value);
    void OnClearCache();
    void OnMediationTest() { ShowMediationTestSuite(); }
    void ShowMediationTestSuite();
    void OnForceCrash() { ForceCrash(); }
    void ForceCrash() {}

    // What the flow holds, for the load routines and tests.
    bool useApple() const { return m_UseApple; }
    bool useFacebook() const { return m_UseFacebook; }
    bool quitDialogOpened() const { return m_QuitDialogOpened; }
    bool loginRoutineRunning() const { return m_LoginRoutine.IsRunning(); }
    bool loadDataRoutineRunning() const { return m_LoadDataRoutine.IsRunning(); }
    bool newUserLoadDataRoutineRunning() const { return m_NewUserLoadDataRoutine.IsRunning(); }
    ksPnlDialog* dialog() const;
    // Whether the analytics events of this sign-in's arrival at the loading screen and at the
    // menu were sent; the load routines set the first.
    bool m_ArrivedLoadingEventRaised = false;
    bool m_ArrivedMenuEventRaised = false;

protected:
    void Awake() override;
    void Start() override;

private:
    void On_Idle_AppleLoginRequested() {}
    void On_Idle_FacebookLoginRequested();
    void On_Idle_GuestLoginRequested();
    void HideDialog();

    WeakRef<ksPnlLoading> m_Pnl_Loading;
    WeakRef<ksPnlDialog> m_Pnl_Dialog;
    bool m_UseApple = false;
    bool m_UseFacebook = false;
    CoroutineHandle m_LoginRoutine;
    CoroutineHandle m_LoadDataRoutine;
    bool m_QuitDialogOpened = false;
    CoroutineHandle m_NewUserLoadDataRoutine;
    EventToken m_AppleRequestToken;
    EventToken m_FacebookRequestToken;
    EventToken m_GuestRequestToken;
};
