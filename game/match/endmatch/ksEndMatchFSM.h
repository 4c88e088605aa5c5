#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "game/match/endmatch/ksEndMatchFSMState.h"
#include "game/presentation/audio/SfxDescriptor.h"
#include "game/presentation/flow/ksGameFSM.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Effect;
class MusicPlaylist;
class ksCurrencyMovementEffect;
class ksMatchPlayedResult;
class ksPnlMatchResult;
class ksPnlMatchResultNavbar;
class ksPnlLevelUp;
class ksPnlSceneryUnlocked;
class ksPnlEndMatchLoading;
class ksPnlInstructions;
class ksPnlDebugEndMatch;
class ksPnlPlayerInfo;
class ksPnlCurrency;
class ksPnlDialog;
struct BackendError;

// The flow of the end-of-match scene: uploads the player's replay, shows the result with the
// offer to raise the prize by watching ads, reports the match to the back end, mirrors its
// verdict (balances, statistics, victories, weapon wear), plays the rewards and level-ups and
// goes back to the main menu (or on to the asset download after the tutorial).
class ksEndMatchFSM : public ksGameFSM<ksEndMatchFSMState>
{
    KS_STATE_HANDLERS(ksEndMatchFSM, PreIdle_Enter, Idle_Enter, Idle_Update, Idle_Exit, RewardPlayer_Enter, RewardPlayer_Update,
                      LoadMainMenu_Enter, LoadAssetDownload_Enter)

public:
    static inline const std::string s_AdsEntry_Winner = "Ads_Winner";
    static inline const std::string s_AdsTimer_Winner = "Ads_Winner_Timer";
    static inline const std::string s_AdUnit_BonusMatch = "Rew_BonusMatch";
    static inline const std::string s_AdUnit_LevelUp = "Int_LevelUp";
    static inline const std::string s_Segment_Spenders = "Spenders";
    static inline const std::string s_CloudScript_MatchPlayed = "MatchPlayed";
    static inline const std::string s_CloudScript_WriteReplay = "WriteReplay";
    static inline const std::string s_Platform = "android";
    static inline const std::string s_AnalyticsCategory_Single = "SH_SINGLE";
    static inline const std::string s_AnalyticsCategory_Tournament = "NEWTOURNAMENT";
    static inline const std::string s_AnalyticsCategory_Check = "Check";
    static inline const std::string s_LabelId_NotAuthenticatedTitle = "lbl_notauthenticated_title";
    static inline const std::string s_LabelId_NotAuthenticatedMessage = "lbl_notauthenticated_message";
    static inline const std::string s_LabelId_Restart = "lbl_common_restart";
    static inline const std::string s_LabelId_ConnectionErrorTitle = "lbl_title_error_connection";
    static inline const std::string s_LabelId_ConnectionErrorMessage = "lbl_message_error_connection";
    static inline const std::string s_LabelId_Retry = "lbl_common_retry";
    static constexpr int s_ErrorCode_NotAuthenticated = 1074;
    // An ad that has not opened by then could not be shown; one that never reports closing
    // stops being waited for after the longer time.
    static constexpr float s_AdOpenTimeout = 10.0f;
    static constexpr float s_AdMaxDuration = 180.0f;

    ksEndMatchFSM();
    ~ksEndMatchFSM() override;

    float m_WaitTimeBeforeStartReward = 0.25f;
    float m_WaitTimeAfterCurrencyReward = 1.5f;
    float m_WaitTimeBeforeLevelUpPanel = 0.0f;
    float m_WaitTimeBeforeLoadingMenu = 2.0f;
    float m_WaitTimeBetweenNewSceneries = 0.15f;
    float m_PrizeAnimationTime = 2.0f;
    float m_XpGrowthRate = 20.0f;
    WeakRef<ksCurrencyMovementEffect> m_CurrencyMovementEffect;
    WeakRef<Effect> m_CoinsEffect;
    std::shared_ptr<MusicPlaylist> m_Playlist;
    SfxDescriptor m_JingleWinSfx;
    SfxDescriptor m_JingleDrawSfx;
    SfxDescriptor m_JingleLoseSfx;
    SfxDescriptor m_LevelUpSfx;
    SfxDescriptor m_XpGainedSfx;
    WeakRef<ksPnlMatchResult> m_Pnl_MatchResult;
    WeakRef<ksPnlMatchResultNavbar> m_Pnl_MatchResultNavbar;
    WeakRef<ksPnlLevelUp> m_Pnl_LevelUp;
    WeakRef<ksPnlSceneryUnlocked> m_Pnl_SceneryUnlocked;
    WeakRef<ksPnlEndMatchLoading> m_Pnl_EndMatchLoading;
    WeakRef<ksPnlCurrency> m_Pnl_Currency;
    WeakRef<ksPnlPlayerInfo> m_Pnl_PlayerInfo;
    WeakRef<ksPnlInstructions> m_Pnl_Instructions;
    WeakRef<ksPnlDebugEndMatch> m_Pnl_Debug;

    ksEndMatchFSMState startingState() const override;

    // What the flow holds, for the screens and tests.
    int increasePrizeCount() const { return m_IncreasePrizeCount; }
    bool rewardSequenceFinished() const { return m_RewardPlayer_CanProceed; }
    const std::string& matchId() const { return m_MatchId; }
    ksUIPanel* panelToOpenOnLeaving() const { return m_Pnl_LoadingToMainMenu.Get(); }
    // The ranges the level reached opens for the player's weapons, in catalogue order.
    static std::vector<std::string> FindNewlyReachableSceneries(int i_Level);
    // The score in analytics events: rounded up to a whole number, then up to a multiple of 5.
    static int AnalyticsScore(float i_Score);
    // The attribution event of a level reached: "LVL_07", "LVL_25", and "LVL_" alone above 20
    // for the levels that are not multiples of 5.
    static std::string LevelEventName(int i_Level);
    // The parameters of "MatchPlayed" from the scene modules, or nothing without them.
    nlohmann::json BuildMatchPlayedParameters() const;

    // Handlers.
    void OnAppUnpaused(float i_Seconds);
    void OnAppleSignInCredentialsRevoked(const std::string& i_Text);
    void OnNavbarProceed();
    void OnIncreasePrizeRequested();
    void OnInstructionsProceed();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // States.
    void PreIdle_Enter();
    void Idle_Enter();
    void Idle_Update();
    void Idle_Exit();
    void RewardPlayer_Enter();
    void RewardPlayer_Update();
    void LoadMainMenu_Enter();
    void LoadAssetDownload_Enter();

    // PreIdle.
    void SendMatchEndEvents();
    void UploadReplay();
    void PlayJingle();

    // Idle: the prize raised by rewarded ads.
    void RefreshIncreasePrizeOffer();
    void OnRewardedAdOpening(const std::string& i_Name);
    void OnRewardedAdClosed(const std::string& i_Name);
    void OnRewardedAdEarnedReward(const std::string& i_Name);
    void OnRewardedAdFailedToShow(const std::string& i_Name);
    void RaiseIncreasePrizeCount();
    void EndRewardedAdWait();
    void UnsubscribeRewardedAdEvents();
    void UnsubscribeInterstitialEvents();
    Coroutine RewardedAdWatchdog(uint64_t i_Attempt);
    void Proceed();

    // RewardPlayer.
    void SendMatchPlayed();
    void OnMatchPlayedFailed(const BackendError* i_Error);
    void OnMatchPlayedSucceeded(const ksMatchPlayedResult& i_Result);
    void ApplyMatchPlayed(const ksMatchPlayedResult& i_Result);
    Coroutine RewardSequence(std::shared_ptr<ksMatchPlayedResult> i_Result);
    Coroutine CurrencyAnimation(std::shared_ptr<ksMatchPlayedResult> i_Result, std::shared_ptr<bool> o_Done);
    Coroutine PrizeCountdown(int i_Prize);
    Coroutine LevelUpSequence(int i_OldLevel, int i_OldXp);
    Coroutine NewSceneriesSequence();
    Coroutine LevelUpInterstitial();
    // Effects: each answers whether it has finished; one that cannot play has finished.
    std::function<bool()> PlayCoinFlight(SceneObject* i_From, SceneObject* i_To);
    std::function<bool()> PlayCoinsBurst(SceneObject* i_At);
    static bool EffectDone(const std::shared_ptr<bool>& i_Flag, const WeakRef<Effect>& i_Effect);
    void MirrorBalances(const ksMatchPlayedResult& i_Result);
    void SendCheckEvent();

    // Outcome of the match as the end of match counts it (a left match is lost).
    bool MatchWon() const;
    bool MatchLost() const;
    bool MatchDraw() const;
    int CurrentPlayerLevel() const;
    std::string SceneryIdText() const;

    void ShowDialog(const std::string& i_Title, const std::string& i_Message, const std::string& i_Button, std::function<void()> i_OnButton,
                    std::function<void()> i_OnClose);
    void CloseDialog();

    WeakRef<ksPnlDialog> m_Pnl_Dialog;
    WeakRef<ksUIPanel> m_Pnl_Loading;
    WeakRef<ksUIPanel> m_Pnl_LoadingMenu;
    WeakRef<ksUIPanel> m_Pnl_LoadingToMainMenu;
    int m_IncreasePrizeCount = 0;
    bool m_IdleAdsAlreadyHidden = false;
    bool m_IdleAdsSuccess = false;
    bool m_RewardPlayer_ProceedTriggered = false;
    bool m_RewardPlayer_CanProceed = false;

    std::string m_MatchId;
    // One rewarded ad at a time; its count is raised once, whatever the order of its events.
    bool m_WaitingForRewardedAd = false;
    bool m_RewardedAdOpened = false;
    bool m_RewardedAdCounted = false;
    uint64_t m_RewardedAdAttempt = 0;
    bool m_ReportInFlight = false;
    bool m_LevelUpProceedPressed = false;
    bool m_SceneryProceedPressed = false;
    bool m_InterstitialClosed = false;
    bool m_InterstitialOpened = false;
    std::shared_ptr<ksMatchPlayedResult> m_Result;
    CoroutineHandle m_RewardRoutine;
    std::vector<EventToken> m_AdTokens;
    EventToken m_InterstitialOpenedToken;
    EventToken m_InterstitialClosedToken;
    std::vector<ScopedConnection> m_IdleConnections;
    ScopedConnection m_LevelUpProceedConnection;
    ScopedConnection m_SceneryProceedConnection;
    EventToken m_AppPausedToken;
    EventToken m_AppUnpausedToken;
    EventToken m_AppleRevokedToken;
};
