/*
 * Runs the free-coins panel: it shows the countdown, redeems coins when the timer has expired, and
 * redeems more for a watched video. Presses lead to a cloud script call, whose answer resets a
 * timer or counts a video and then goes to ShowGrant. The coins enter the local balance when the
 * reward pop-up closes, through BookGrant. Video requests pass through a small set of flags that
 * the ad notices update, because the closed and reward notices may come in either order. OnEnable
 * connects the handlers and OnDisable undoes this, so the panel reacts to timers and ads while it
 * is enabled.
 */
#include "game/screens/freecoins/ksPnlFreeCoins.h"

#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/results/ksRedeemFreeCoinsResult.h"
#include "game/backend/results/ksRedeemSponsoredFreeCoinsResult.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/constants/TimerId.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/AdsUtils.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"

namespace
{
const std::string kRedeemFreeCoins = "RedeemFreeCoins";
const std::string kRedeemSponsoredFreeCoins = "RedeemSponsoredFreeCoins";
const std::string kItemType = "FreeCoins";

// Falls back to level 1 while no statistics are loaded, so the analytics event still carries a
// level.
std::string PlayerLevelText()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return std::to_string(statistics ? statistics->level() : 1);
}
}

void ksPnlFreeCoins::Awake()
{
    ksUIPanel::Awake();
    FetchTimers();
}

// Looks up just the timers that are still null, so repeated calls keep those already found. A
// timer may remain null afterwards, which is why its users test it.
void ksPnlFreeCoins::FetchTimers()
{
    if (!m_FreeCoinTimer)
        m_FreeCoinTimer = ksTimers::GetTimerMain(Kestrune::TimerId::s_FreeCoinsTimer);
    if (!m_AdsTimer)
        m_AdsTimer = ksTimers::GetTimerMain(Kestrune::TimerId::s_Ads_FreeCoinsTimer);
}

void ksPnlFreeCoins::OnEnable()
{
    ksUIPanel::OnEnable();
    // Timers made after the panel (a data load while the menu is up) are picked up here.
    FetchTimers();
    if (ksUIFreeCoinButton* button = m_Button.Get())
        m_ButtonClicked = button->onButtonClickedEvent().Connect(this, &ksPnlFreeCoins::OnButtonClicked);
    // Puts the panel into its closed state before anything is connected to the timers and ads.
    // ClosePopUp also books a grant that is still pending.
    CloseLoading();
    ClosePopUp();
    ClosePanel();
    if (m_FreeCoinTimer)
        m_FreeCoinTimerExpired = m_FreeCoinTimer->onExpiredEvent().Connect(this, &ksPnlFreeCoins::Refresh);
    if (m_AdsTimer)
        m_AdsTimerExpired = m_AdsTimer->onExpiredEvent().Connect(this, &ksPnlFreeCoins::Refresh);
    if (GoogleMobileAd* ads = GoogleMobileAd::Instance())
    {
        m_AdOpening = ads->onRewardedAdOpeningEvent.Connect(this, &ksPnlFreeCoins::OnRewardedAdOpening);
        m_AdClosed = ads->onRewardedAdClosedEvent.Connect(this, &ksPnlFreeCoins::OnRewardedAdClosed);
        m_AdEarnedReward = ads->onRewardedAdUserEarnedRewardEvent.Connect(this, &ksPnlFreeCoins::OnRewardedAdUserEarnedReward);
        m_AdFailedToShow = ads->onRewardedAdFailedToShowEvent.Connect(this, &ksPnlFreeCoins::OnRewardedAdFailedToShow);
    }
    m_CurrentSequence = 0;
    // Stops an earlier check first, so two loops do not run side by side.
    StopCoroutine(m_CheckAdsRoutine);
    m_CheckAdsRoutine = StartCoroutine(CheckAds_Routine());
    Refresh();
}

// Besides disconnecting, this books a grant still on show, through ClosePopUp, and forgets a video
// in progress. Stopping the watch routine keeps its timeout from ending a later request.
void ksPnlFreeCoins::OnDisable()
{
    m_ButtonClicked.Disconnect();
    CloseLoading();
    ClosePopUp();
    ClosePanel();
    m_FreeCoinTimerExpired.Disconnect();
    m_AdsTimerExpired.Disconnect();
    m_AdFailedToShow.Disconnect();
    m_AdEarnedReward.Disconnect();
    m_AdClosed.Disconnect();
    m_AdOpening.Disconnect();
    StopCoroutine(m_CheckAdsRoutine);
    m_CheckAdsRoutine = {};
    StopCoroutine(m_VideoOpenWatchRoutine);
    m_VideoOpenWatchRoutine = {};
    m_VideoRequested = false;
    m_VideoInProgress = false;
}

// Writes the countdown while the timer runs and stops at expiry, so the ready text that Refresh
// puts into the same labels is not overwritten.
void ksPnlFreeCoins::Update()
{
    if (m_FreeCoinTimer && !m_FreeCoinTimer->isExpired())
        WriteTimerLabels(Kestrune::Countdown::BuildString(m_FreeCoinTimer->current()));
}

// Polls ad availability, first at once and then after each pause of m_CheckAdsEvery. The loop ends
// when OnDisable stops it.
Coroutine ksPnlFreeCoins::CheckAds_Routine()
{
    for (;;)
    {
        if (SceneObject* panel = m_VideoButtonPanel.Get())
            panel->SetActive(GoogleMobileAd::IsRewardedAdAvailableMain(s_RewardedAdName));
        co_await WaitForSeconds(m_CheckAdsEvery);
    }
}

void ksPnlFreeCoins::WriteTimerLabels(const std::string& i_Text)
{
    for (const WeakRef<UILabel>& label : m_TimerLabels)
        if (UILabel* shown = label.Get())
            shown->SetText(i_Text);
}

// A video is offered while the count is below the entry's sequence and the ads timer is not
// running. With a sequence of 3, a count of 2 still allows one and a count of 3 does not; a
// sequence of 0 or a missing timer rules videos out.
bool ksPnlFreeCoins::IsVideoAllowed() const
{
    const int allowed = Kestrune::AdsUtils::GetAdsEntrySequence(s_AdsEntryId);
    return allowed > 0 && m_CurrentSequence < allowed && m_AdsTimer && (!m_AdsTimer->isActive() || m_AdsTimer->isExpired());
}

// Brings badge, labels and sub-panel buttons in line with the timers, so it is called after
// whatever changes them. Without a free-coin timer nothing can be collected and the labels keep
// their text.
void ksPnlFreeCoins::Refresh()
{
    bool collectable = false;
    if (m_FreeCoinTimer && m_FreeCoinTimer->isExpired())
    {
        collectable = true;
        if (SceneObject* badge = m_Notification.Get())
            badge->SetActive(true);
        WriteTimerLabels(TextManager::GetLocalizedTextMain(s_TextId_ReadyToCollect));
    }
    else
    {
        if (SceneObject* badge = m_Notification.Get())
            badge->SetActive(false);
        if (m_FreeCoinTimer)
            WriteTimerLabels(Kestrune::Countdown::BuildString(m_FreeCoinTimer->current()));
    }
    if (ksUIFreeCoinPanel* panel = m_MainPanel.Get())
    {
        panel->SetFreeCoinButtonInteractable(collectable);
        panel->SetVideoButtonVisible(IsVideoAllowed());
    }
}

void ksPnlFreeCoins::OnButtonClicked()
{
    GA::NewDesignEventMain({"MONEY", "FreeCoins", "View"});
    OpenPanel();
}

// The sub-panel's events are connected while it is open; ClosePanel drops them again.
void ksPnlFreeCoins::OpenPanel()
{
    ksUIFreeCoinPanel* panel = m_MainPanel.Get();
    if (!panel)
    {
        m_PanelOpened = false;
        return;
    }
    panel->gameObject()->SetActive(true);
    m_PanelFreeCoins = panel->onFreeCoinsRequestedEvent().Connect(this, &ksPnlFreeCoins::OnFreeCoinsRequested);
    m_PanelVideo = panel->onVideoRequestedEvent().Connect(this, &ksPnlFreeCoins::OnVideoRequested);
    m_PanelClose = panel->onCloseEvent().Connect(this, &ksPnlFreeCoins::ClosePanel);
    m_PanelOpened = true;
}

void ksPnlFreeCoins::ClosePanel()
{
    m_PanelOpened = false;
    if (ksUIFreeCoinPanel* panel = m_MainPanel.Get())
    {
        m_PanelFreeCoins.Disconnect();
        m_PanelVideo.Disconnect();
        m_PanelClose.Disconnect();
        panel->gameObject()->SetActive(false);
    }
}

// m_PopUpOpened stays false when there is no pop-up, and ShowGrant relies on this to book the
// coins straight away.
void ksPnlFreeCoins::OpenPopUp(int i_Coins, int i_Bucks)
{
    ksUIFreeCoinPopUp* popUp = m_PopUp.Get();
    if (!popUp)
    {
        m_PopUpOpened = false;
        return;
    }
    popUp->gameObject()->SetActive(true);
    popUp->SetReward(i_Coins, i_Bucks);
    m_PopUpClose = popUp->onCloseEvent().Connect(this, &ksPnlFreeCoins::OnPopUpClosed);
    m_PopUpOpened = true;
}

void ksPnlFreeCoins::ClosePopUp()
{
    m_PopUpOpened = false;
    // The back end has granted these coins already; a pop-up closed by leaving the screen
    // still puts them into the local balance.
    BookGrant();
    if (ksUIFreeCoinPopUp* popUp = m_PopUp.Get())
    {
        m_PopUpClose.Disconnect();
        popUp->gameObject()->SetActive(false);
    }
}

// Reads the cover's own active flag, so there is no separate state to keep in step.
bool ksPnlFreeCoins::loadingOpened() const
{
    const SceneObject* cover = m_LoadingPanel.Get();
    return cover && cover->activeSelf();
}

void ksPnlFreeCoins::OpenLoading()
{
    if (SceneObject* cover = m_LoadingPanel.Get())
        cover->SetActive(true);
}

void ksPnlFreeCoins::CloseLoading()
{
    if (SceneObject* cover = m_LoadingPanel.Get())
        cover->SetActive(false);
}

// The amounts handed over by the pop-up are ignored, because BookGrant uses the ones stored by
// ShowGrant.
void ksPnlFreeCoins::OnPopUpClosed(int, int) { ClosePopUp(); }

// Keeps a redeemed amount pending while the pop-up shows it. If 50 coins are still on show when 20
// more arrive, the 50 are booked first and the 20 then become the pending amount.
void ksPnlFreeCoins::ShowGrant(int i_Coins, bool i_Sponsored)
{
    if (m_GrantPending)
        ClosePopUp(); // books the grant still on show first
    // Must follow the booking above, since BookGrant reads this field to name the source of the
    // older grant.
    m_SponsoredCoins = i_Sponsored;
    m_GrantPending = true;
    m_PendingCoins = i_Coins;
    OpenPopUp(i_Coins, 0);
    // Without a pop-up to close, or answered after the screen was left, the grant is booked now.
    if (!m_PopUpOpened || !isActiveAndEnabled())
        ClosePopUp();
}

// Runs on each ClosePopUp, so the pending flag makes it a no-op when nothing is owed. Flag and
// amount are cleared before the currency is added, so a nested call cannot add the same coins
// twice.
void ksPnlFreeCoins::BookGrant()
{
    if (!m_GrantPending)
        return;
    m_GrantPending = false;
    const int coins = m_PendingCoins;
    m_PendingCoins = 0;
    ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_CoinsCode, coins, kItemType, m_SponsoredCoins ? "FreeCoinsVideo" : "FreeCoinsTimer");
    GA::NewDesignEventMain({"MONEY", "FreeCoins", m_SponsoredCoins ? "Video" : "TimerCoins", std::to_string(coins), PlayerLevelText()});
}

// Looks the dialog up on first use, and again if the weak reference has since gone empty.
ksPnlDialog* ksPnlFreeCoins::GetDialog()
{
    if (!m_Pnl_Dialog)
        m_Pnl_Dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(Kestrune::UIPanelId::s_PnlId_Dialog);
    return m_Pnl_Dialog.Get();
}

// Offers a retry after a failed call. Without a dialog nothing is shown and i_Retry is dropped.
// The buttons hold the dialog weakly, so the configuration stored for it does not keep it alive.
void ksPnlFreeCoins::ShowErrorDialog(std::function<void()> i_Retry)
{
    ksPnlDialog* dialog = GetDialog();
    if (!dialog)
        return;
    WeakRef<ksPnlDialog> weakDialog = dialog;
    ksDialogConfig config("lbl_title_error_connection", "lbl_message_error_connection");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.SetCloseCallback([weakDialog] { ksUI::Close(weakDialog.Get()); });
    // Closes the dialog before retrying, so that a retry which fails at once can open it again
    // without being closed by this handler.
    config.AddEntry("lbl_common_retry", "", [weakDialog, retry = std::move(i_Retry)] {
        ksUI::Close(weakDialog.Get());
        retry();
    });
    dialog->Config(config);
    ksUI::Open(dialog);
}

void ksPnlFreeCoins::OnFreeCoinsRequested() { RedeemFreeCoins(); }

void ksPnlFreeCoins::RedeemFreeCoins()
{
    OpenLoading();
    // The callbacks may run after the panel is gone. They share ownership of this flag, so it can
    // be read before anything is done through this.
    std::shared_ptr<bool> alive = m_Alive;
    ksPlayFabManager::ExecuteCloudScriptMain(
        kRedeemFreeCoins, nlohmann::json::object(),
        [this, alive](const nlohmann::json& i_Result) {
            if (*alive)
                OnRedeemFreeCoinsAnswer(i_Result);
        },
        [this, alive](const BackendError*) {
            if (!*alive)
                return;
            CloseLoading();
            // The flag is tested again inside the retry, because the player may press it long
            // after the failure was reported.
            ShowErrorDialog([this, alive] {
                if (*alive)
                    RedeemFreeCoins();
            });
        },
        "");
}

void ksPnlFreeCoins::OnRedeemFreeCoinsAnswer(const nlohmann::json& i_Result)
{
    CloseLoading();
    const std::optional<ksRedeemFreeCoinsResult> result = ksRedeemFreeCoinsResult::Build(&i_Result);
    if (!result)
        return;
    // A negative time in the answer is raised to 0, so -3 resets the timer with 0. Refresh comes
    // after the reset so that badge and collect button follow the new timer state.
    if (m_FreeCoinTimer)
        m_FreeCoinTimer->Reset(result->time() < 0.0f ? 0.0f : result->time());
    Refresh();
    ShowGrant(result->quantity(), false);
}

// Starts a video request. The flags are set before the ad is asked for, since the notice handlers
// ignore notices while m_VideoInProgress is false and one could arrive during the call.
void ksPnlFreeCoins::OnVideoRequested()
{
    OpenLoading();
    MusicPlayer::PauseMain();
    m_VideoAlreadyHidden = false;
    m_VideoSucceeded = false;
    m_VideoRequested = true;
    m_VideoInProgress = true;
    StopCoroutine(m_VideoOpenWatchRoutine);
    m_VideoOpenWatchRoutine = StartCoroutine(VideoOpenWatch_Routine());
    GoogleMobileAd::ShowRewardedAdMain(s_RewardedAdName);
}

// Gives up on an ad that sends no notice within m_VideoOpenTimeout. The wait uses real time, so a
// changed or stopped game time scale does not stretch it.
Coroutine ksPnlFreeCoins::VideoOpenWatch_Routine()
{
    co_await WaitForSecondsRealtime(m_VideoOpenTimeout);
    // No notice at all: the ad never showed. End the request as a failed show.
    if (m_VideoRequested)
        OnRewardedAdFailedToShow(s_RewardedAdName, "");
}

// Called on the first notice, whichever it is: the ad system has responded, so the timeout is no
// longer needed. m_VideoInProgress is left alone because further notices may follow.
void ksPnlFreeCoins::EndVideoRequest()
{
    m_VideoRequested = false;
    StopCoroutine(m_VideoOpenWatchRoutine);
    m_VideoOpenWatchRoutine = {};
}

void ksPnlFreeCoins::OnRewardedAdOpening(const std::string& i_Name, const std::string&)
{
    if (i_Name != s_RewardedAdName || !m_VideoInProgress)
        return;
    EndVideoRequest();
    MusicPlayer::PauseMain();
}

// Redeems if the reward notice came first. Otherwise m_VideoAlreadyHidden records the closing and
// the video stays in progress, so a reward notice that comes later still counts.
void ksPnlFreeCoins::OnRewardedAdClosed(const std::string& i_Name, const std::string&)
{
    if (i_Name != s_RewardedAdName || !m_VideoInProgress)
        return;
    EndVideoRequest();
    MusicPlayer::UnPauseMain();
    m_VideoAlreadyHidden = true;
    CloseLoading();
    if (m_VideoSucceeded)
        RedeemWatchedVideo();
}

// The counterpart of the closed handler: with the ad still open it just notes the success, and
// with the ad already closed it redeems here.
void ksPnlFreeCoins::OnRewardedAdUserEarnedReward(const std::string& i_Name, const std::string&)
{
    if (i_Name != s_RewardedAdName || !m_VideoInProgress)
        return;
    EndVideoRequest();
    AdjustHelper::NewSimpleEventMain("ADS_RewVid", "");
    FacebookManager::LogAppEventMain("ADS_RewVid", nullptr);
    m_VideoSucceeded = true;
    if (m_VideoAlreadyHidden)
        RedeemWatchedVideo();
}

void ksPnlFreeCoins::RedeemWatchedVideo()
{
    // Both notices of this video have arrived: a repeated notice must not redeem it again,
    // nor a stray pair of notices redeem a video nobody asked for.
    m_VideoInProgress = false;
    // Both marks are cleared as well, so the next video starts without leftovers from this one.
    m_VideoAlreadyHidden = false;
    m_VideoSucceeded = false;
    RedeemSponsoredFreeCoins();
}

// Serves both the ad system's failure notice and the timeout of the watch routine. It ends the
// whole request, so later notices for this video are ignored.
void ksPnlFreeCoins::OnRewardedAdFailedToShow(const std::string& i_Name, const std::string&)
{
    if (i_Name != s_RewardedAdName || !m_VideoInProgress)
        return;
    EndVideoRequest();
    m_VideoInProgress = false;
    m_VideoSucceeded = false;
    MusicPlayer::UnPauseMain();
    CloseLoading();
}

void ksPnlFreeCoins::RedeemSponsoredFreeCoins()
{
    OpenLoading();
    std::shared_ptr<bool> alive = m_Alive;
    // Captures this, so the caller tests the alive flag before running it; the retry inside makes
    // its own test when pressed.
    auto fail = [this, alive] {
        CloseLoading();
        ShowErrorDialog([this, alive] {
            if (*alive)
                RedeemSponsoredFreeCoins();
        });
    };
    ksPlayFabManager::ExecuteCloudScriptMain(
        kRedeemSponsoredFreeCoins, nlohmann::json::object(),
        [this, alive](const nlohmann::json& i_Result) {
            if (*alive)
                OnRedeemSponsoredFreeCoinsAnswer(i_Result);
        },
        [alive, fail](const BackendError*) {
            if (*alive)
                fail();
        },
        "");
}

void ksPnlFreeCoins::OnRedeemSponsoredFreeCoinsAnswer(const nlohmann::json& i_Result)
{
    const std::optional<ksRedeemSponsoredFreeCoinsResult> result = ksRedeemSponsoredFreeCoinsResult::Build(&i_Result);
    // An answer that cannot be built and one whose code is not OK are treated like a failed call:
    // no coins are shown, the count stays put and the player may retry.
    if (!result || result->code() != "OK")
    {
        std::shared_ptr<bool> alive = m_Alive;
        CloseLoading();
        ShowErrorDialog([this, alive] {
            if (*alive)
                RedeemSponsoredFreeCoins();
        });
        return;
    }
    CloseLoading();
    ShowGrant(result->coins(), true);
    ++m_CurrentSequence;
    // Starts the ads timer once the sequence is used up. With a sequence of 3, the third video
    // raises the count to 3, the timer is reset and activated, and the count returns to 0; from
    // then on the running timer holds videos back.
    if (m_CurrentSequence >= Kestrune::AdsUtils::GetAdsEntrySequence(s_AdsEntryId))
    {
        if (m_AdsTimer)
        {
            m_AdsTimer->Reset();
            m_AdsTimer->SetIsActive(true);
        }
        m_CurrentSequence = 0;
    }
    // Comes last so that the video button reflects the new count and timer.
    Refresh();
}
