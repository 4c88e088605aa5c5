#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "game/presentation/audio/MusicPlaylist.h"
#include "game/presentation/flow/ksGameFSM.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/session/assetdownload/ksNewAssetDownloadFSMState.h"
#include "game/session/dataload/ksLoadDataContext.h"

#include <functional>
#include <memory>
#include <string>

// The flow of the "AssetDownload" scene, opened after a new player's tutorial match: it
// downloads the asset bundles, creates the player's account with the login kind the sign-in
// remembered, loads the new account's data and opens the main menu. Each piece of work is a
// routine; its failure shows the shared dialog, whose entry retries the piece from its start
// or restarts the session.
class ksNewAssetDownloadFSM : public ksGameFSM<ksNewAssetDownloadFSMState>
{
    KS_STATE_HANDLERS(ksNewAssetDownloadFSM, DownloadBundles_Enter, Login_Enter, LoggedIn_Enter, LoadMainMenu_Enter)

public:
    static inline const std::string s_LabelId_Loading = "lbl_loading";
    static inline const std::string s_LabelId_Retry = "lbl_common_retry";
    static inline const std::string s_LabelId_Restart = "lbl_common_restart";
    static inline float s_Caching_MaxInitTime = 5.0f;

    using OnFailed = std::function<void(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage)>;

    // Scene configuration.
    bool m_AssetBundleStartDownloadEvents = false;
    bool m_AssetBundleEndDownloadEvents = false;
    std::shared_ptr<MusicPlaylist> m_Playlist;
    WeakRef<ksPnlLoginLoading> m_Pnl_Loading;

    ksNewAssetDownloadFSM();
    ~ksNewAssetDownloadFSM() override;

    ksNewAssetDownloadFSMState startingState() const override { return ksNewAssetDownloadFSMState::DownloadBundles; }

    void DownloadBundles_Enter();
    void Login_Enter();
    void LoggedIn_Enter();
    void LoadMainMenu_Enter();

    void SetLoginLoadingProgressBarFillPercentage(float i_Percentage);
    void SetLoginLoadingDetail(const std::string& i_Text);
    bool ClearBundleCache();

    void StartDownloadBundles();
    void StartLogin();
    void StartLoadData();
    void StopDownloadBundles();
    void StopLogin();
    void StopLoadData();

    void OnDownloadBundlesSucceeded();
    void OnLoginSucceeded();
    void OnLoadDataSucceeded();
    void OnDownloadBundlesFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage);
    void OnLoginFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage);
    void OnLoadDataFailed(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry);
    void OnLoadDataVersionCheckFailed();

    // Creates the account with the remembered login kind.
    Coroutine Login_Routine(std::function<void()> i_OnSuccess, OnFailed i_OnFail);

    ksPnlDialog* dialog() const { return m_Pnl_Dialog.Get(); }
    bool downloadBundlesRunning() const { return m_DownloadBundlesRoutine.IsRunning(); }
    bool loginRunning() const { return m_LoginRoutine.IsRunning(); }
    bool loadDataRunning() const { return m_LoadDataRoutine.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;

private:
    ksLoadDataContext LoadContext();
    // "Guest", "Facebook" or "Apple" from the user-login module.
    static std::string LoginKind();
    // Clears the dialog, shows the texts as given, and opens it with one entry.
    void ShowDialog(const std::string& i_Title, const std::string& i_Message, bool i_Localize, const std::string& i_Entry,
                    std::function<void()> i_OnEntry, std::function<void()> i_OnClose);
    void HideDialog();

    WeakRef<ksPnlDialog> m_Pnl_Dialog;
    CoroutineHandle m_DownloadBundlesRoutine;
    CoroutineHandle m_LoginRoutine;
    CoroutineHandle m_LoadDataRoutine;
};
