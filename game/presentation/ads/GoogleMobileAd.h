#pragma once
#include "engine/routine/Coroutine.h"
#include "game/core/runtime/Singleton.h"
#include "game/core/runtime/ThreadDispatcher.h"
#include "game/presentation/ads/GoogleMobileAdConfig.h"
#include "game/presentation/ads/GoogleMobileAdInterstitialAd.h"
#include "game/presentation/ads/GoogleMobileAdRewardedAd.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using GoogleMobileAdInitCallback = std::function<void(std::shared_ptr<const AdInitializationStatus>)>;

// The game's one entry to the advertising SDK: one wrapper per configured unit, every unit
// loaded once the SDK has started and loaded again after each close or failure, and eleven
// events with the unit's name and id. The SDK reports on threads of its own; unless the
// configuration says otherwise, everything beyond a unit's own ad and flag is handed to the
// main thread and runs during the per-frame poll.
class GoogleMobileAd : public Singleton<GoogleMobileAd>
{
public:
    static inline const float s_InterstitialRetryDelay = 3.0f;
    // A rewarded unit whose loads keep failing waits longer each time, up to this.
    static inline const float s_RewardedRetryMaxDelay = 64.0f;

    void Initialize(const std::string& i_ConfigResourcePath, GoogleMobileAdInitCallback i_Callback);
    bool bInitialized() const { return m_bInitialized; }
    int interstitialAdCount() const { return static_cast<int>(m_InterstitialAdList.size()); }
    int rewardedAdCount() const { return static_cast<int>(m_RewardedAdList.size()); }
    bool IsInterstitialAdAvailable(const std::string& i_Name) const;
    bool IsRewardedAdAvailable(const std::string& i_Name) const;
    bool IsAdAvailable(GoogleMobileAdType i_AdType, const std::string& i_Name) const;
    void ShowInterstitialAd(const std::string& i_Name);
    void ShowRewardedAd(const std::string& i_Name);
    void ShowAd(GoogleMobileAdType i_AdType, const std::string& i_Name);
    void Restart();
    void ShowTestSuite() {}
    // SDK notices waiting for the next poll (each one a blocked SDK thread).
    size_t pendingHandOffs() const { return m_ThreadDispatcher ? m_ThreadDispatcher->pendingJobs() : 0; }

    AdUnitEvent onInterstitialAdLoadedEvent;
    AdUnitEvent onInterstitialAdFailedToLoadEvent;
    AdUnitEvent onInterstitialAdOpeningEvent;
    AdUnitEvent onInterstitialAdClosedEvent;
    AdUnitEvent onInterstitialAdLeavingApplicationEvent;
    AdUnitEvent onRewardedAdLoadedEvent;
    AdUnitEvent onRewardedAdFailedToLoadEvent;
    AdUnitEvent onRewardedAdOpeningEvent;
    AdUnitEvent onRewardedAdClosedEvent;
    AdUnitEvent onRewardedAdFailedToShowEvent;
    AdUnitEvent onRewardedAdUserEarnedRewardEvent;

    KS_TWIN(Initialize)
    KS_TWIN(bInitialized)
    KS_TWIN(interstitialAdCount)
    KS_TWIN(rewardedAdCount)
    KS_TWIN(IsInterstitialAdAvailable)
    KS_TWIN(IsRewardedAdAvailable)
    KS_TWIN(IsAdAvailable)
    KS_TWIN(ShowInterstitialAd)
    KS_TWIN(ShowRewardedAd)
    KS_TWIN(ShowAd)
    KS_TWIN(Restart)
    KS_TWIN(ShowTestSuite)

#define KS_AD_EVENT_TWINS(Name)                                                                                \
    static EventToken Subscribe_##Name##Main(AdUnitEvent::Handler i_Handler)                                   \
    {                                                                                                           \
        GoogleMobileAd* ads = Instance();                                                                       \
        return ads ? ads->Name.Subscribe(std::move(i_Handler)) : EventToken{};                                  \
    }                                                                                                           \
    static void Unsubscribe_##Name##Main(EventToken i_Token)                                                    \
    {                                                                                                           \
        if (GoogleMobileAd* ads = Instance())                                                                   \
            ads->Name.Unsubscribe(i_Token);                                                                     \
    }
    KS_AD_EVENT_TWINS(onInterstitialAdLoadedEvent)
    KS_AD_EVENT_TWINS(onInterstitialAdFailedToLoadEvent)
    KS_AD_EVENT_TWINS(onInterstitialAdOpeningEvent)
    KS_AD_EVENT_TWINS(onInterstitialAdClosedEvent)
    KS_AD_EVENT_TWINS(onInterstitialAdLeavingApplicationEvent)
    KS_AD_EVENT_TWINS(onRewardedAdLoadedEvent)
    KS_AD_EVENT_TWINS(onRewardedAdFailedToLoadEvent)
    KS_AD_EVENT_TWINS(onRewardedAdOpeningEvent)
    KS_AD_EVENT_TWINS(onRewardedAdClosedEvent)
    KS_AD_EVENT_TWINS(onRewardedAdFailedToShowEvent)
    KS_AD_EVENT_TWINS(onRewardedAdUserEarnedRewardEvent)
#undef KS_AD_EVENT_TWINS

protected:
    void Update() override;
    void OnDestroy() override;

private:
    GoogleMobileAdInterstitialAd* FindInterstitial(const std::string& i_Name) const;
    GoogleMobileAdRewardedAd* FindRewarded(const std::string& i_Name) const;
    void ReloadInterstitial(const std::string& i_Name);
    void ReloadRewarded(const std::string& i_Name);
    // Runs the work on the main thread through the dispatcher, or at once without one.
    void HandOff(std::function<void()> i_Work);
    void OnSdkInitialized(std::shared_ptr<const AdInitializationStatus> i_Status, GoogleMobileAdInitCallback i_Callback);
    void OnInterstitialFailedToLoad(const std::string& i_Name, const std::string& i_Id);
    void OnRewardedFailedToLoad(const std::string& i_Name, const std::string& i_Id);
    Coroutine RetryInterstitialLoad(std::string i_Name, std::string i_Id);
    Coroutine RetryRewardedLoad(std::string i_Name, float i_Delay);

    std::atomic<bool> m_bInitialized{false};
    std::unique_ptr<ThreadDispatcher> m_ThreadDispatcher;
    std::vector<std::unique_ptr<GoogleMobileAdInterstitialAd>> m_InterstitialAdList;
    std::vector<std::unique_ptr<GoogleMobileAdRewardedAd>> m_RewardedAdList;
    std::unique_ptr<GoogleMobileAdConfig> m_Config;
    // Once the adapter is going away, late SDK notices do nothing.
    std::atomic<bool> m_bClosing{false};
    // Failed loads in a row per rewarded unit name (reset by a successful load).
    std::mutex m_RetryLock;
    std::map<std::string, int> m_RewardedFailures;
};
