#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/UILabel.h"
#include "game/gamedata/timers/ksTimer.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/freecoins/ksUIFreeCoinButton.h"
#include "game/screens/freecoins/ksUIFreeCoinPanel.h"
#include "game/screens/freecoins/ksUIFreeCoinPopUp.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ksPnlDialog;

// The free-coins screen: timer coins whenever the free-coins countdown has run out, and video
// coins for watching a rewarded ad a few times in a row before a cool-down. The back end
// decides every grant; the panel shows what it answers and mirrors the coins locally when the
// player closes the reward pop-up. It drives itself: the menu only reads `panelOpened`.
class ksPnlFreeCoins : public ksUIPanel
{
public:
    static inline const std::string s_AdsEntryId = "Ads_FreeCoins";
    static inline const std::string s_TextId_ReadyToCollect = "lblTimerCollect";
    static inline const std::string s_RewardedAdName = "Rew_FreeCoins";

    float m_CheckAdsEvery = 2.0f;
    // Real seconds a video request waits for the ad to open before it gives up (the adapter
    // raises nothing for an ad it knows but has not loaded).
    float m_VideoOpenTimeout = 8.0f;
    WeakRef<ksUIFreeCoinButton> m_Button;
    WeakRef<SceneObject> m_Notification;
    WeakRef<ksUIFreeCoinPanel> m_MainPanel;
    WeakRef<ksUIFreeCoinPopUp> m_PopUp;
    WeakRef<SceneObject> m_LoadingPanel;
    std::vector<WeakRef<UILabel>> m_TimerLabels;
    WeakRef<SceneObject> m_VideoButtonPanel;

    bool panelOpened() const { return m_PanelOpened; }
    bool popUpOpened() const { return m_PopUpOpened; }
    int currentSequence() const { return m_CurrentSequence; }
    bool loadingOpened() const;

    void OpenPanel();
    void ClosePanel();
    void OpenPopUp(int i_Coins, int i_Bucks);
    void ClosePopUp();
    void OpenLoading();
    void CloseLoading();
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FetchTimers();
    bool IsVideoAllowed() const;
    void WriteTimerLabels(const std::string& i_Text);
    ksPnlDialog* GetDialog();
    void ShowErrorDialog(std::function<void()> i_Retry);
    void ShowGrant(int i_Coins, bool i_Sponsored);
    void BookGrant();

    void OnButtonClicked();
    void OnFreeCoinsRequested();
    void OnVideoRequested();
    void OnPopUpClosed(int i_Coins, int i_Bucks);
    void RedeemFreeCoins();
    void RedeemSponsoredFreeCoins();
    void RedeemWatchedVideo();
    void OnRedeemFreeCoinsAnswer(const nlohmann::json& i_Result);
    void OnRedeemSponsoredFreeCoinsAnswer(const nlohmann::json& i_Result);

    void OnRewardedAdOpening(const std::string& i_Name, const std::string& i_Id);
    void OnRewardedAdClosed(const std::string& i_Name, const std::string& i_Id);
    void OnRewardedAdUserEarnedReward(const std::string& i_Name, const std::string& i_Id);
    void OnRewardedAdFailedToShow(const std::string& i_Name, const std::string& i_Id);
    void EndVideoRequest();

    Coroutine CheckAds_Routine();
    Coroutine VideoOpenWatch_Routine();

    bool m_PanelOpened = false;
    bool m_PopUpOpened = false;
    std::shared_ptr<ksTimer> m_FreeCoinTimer;
    std::shared_ptr<ksTimer> m_AdsTimer;
    bool m_VideoAlreadyHidden = false;
    bool m_VideoSucceeded = false;
    // A video was asked for and no notice of it has arrived yet.
    bool m_VideoRequested = false;
    // A video was asked for and has been neither redeemed nor given up; notices outside one
    // are stray.
    bool m_VideoInProgress = false;
    int m_CurrentSequence = 0;
    CoroutineHandle m_CheckAdsRoutine;
    CoroutineHandle m_VideoOpenWatchRoutine;
    WeakRef<ksPnlDialog> m_Pnl_Dialog;
    bool m_SponsoredCoins = false;
    // The pop-up shows a grant the local balance has not taken yet.
    bool m_GrantPending = false;
    int m_PendingCoins = 0;

    ScopedConnection m_ButtonClicked;
    ScopedConnection m_PanelFreeCoins;
    ScopedConnection m_PanelVideo;
    ScopedConnection m_PanelClose;
    ScopedConnection m_PopUpClose;
    ScopedConnection m_FreeCoinTimerExpired;
    ScopedConnection m_AdsTimerExpired;
    ScopedConnection m_AdOpening;
    ScopedConnection m_AdClosed;
    ScopedConnection m_AdEarnedReward;
    ScopedConnection m_AdFailedToShow;
    // Answers that arrive after the panel is gone find this false.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

public:
    ~ksPnlFreeCoins() override { *m_Alive = false; }
};
