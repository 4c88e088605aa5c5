/*
 * Connects the advertising SDK to the game's events. Initialization builds one wrapper per
 * configured unit, subscribes to its notices and starts the SDK; the first loads go out when the
 * SDK reports back. Most notices pass through HandOff, which runs them in the per-frame poll if a
 * dispatcher exists and directly on the reporting thread if not. Closed and failed units are
 * loaded again by name, so the name is the key that ties notices, retries and show calls together.
 * Once destruction begins, a closing flag turns late notices into no-ops.
 */
#include "game/presentation/ads/GoogleMobileAd.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

// The callback gets a null status both when the SDK is already running and when the configuration
// cannot be loaded; bInitialized tells the two apart. After a failed load nothing has been
// started, so a later call can try again.
void GoogleMobileAd::Initialize(const std::string& i_ConfigResourcePath, GoogleMobileAdInitCallback i_Callback)
{
    if (m_bInitialized)
    {
        if (i_Callback)
            i_Callback(nullptr);
        return;
    }
    m_Config = GoogleMobileAdConfig::Load(i_ConfigResourcePath);
    if (!m_Config)
    {
        if (i_Callback)
            i_Callback(nullptr);
        return;
    }
    m_InterstitialAdList.clear();
    m_RewardedAdList.clear();
    for (int i = 0; i < m_Config->adUnitCount(); ++i)
    {
        const GoogleMobileAdConfig::AdUnit* entry = m_Config->GetAdUnitByIndex(i);
        if (!entry || !entry->IsValid())
            continue;
        if (entry->adType() == GoogleMobileAdType::RewardedVideo)
        {
            // The first unit with a name wins. FindRewarded returns a single match, so a second
            // unit with that name could never be reached.
            if (FindRewarded(entry->name()))
                continue;
            auto unit = std::make_unique<GoogleMobileAdRewardedAd>(entry->name(), entry->GetPlatformId());
            // The failure count is erased right on the reporting thread, not through HandOff,
            // which is why it needs the lock. The next failure then counts as the first again.
            unit->onAdLoadedEvent().Subscribe([this](const std::string& n, const std::string& id) {
                {
                    std::lock_guard lock(m_RetryLock);
                    m_RewardedFailures.erase(n);
                }
                // Name and id are captured by value, since the work may run after the references
                // of the notice have ended.
                HandOff([this, n, id] { onRewardedAdLoadedEvent.Raise(n, id); });
            });
            unit->onAdFailedToLoadEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { OnRewardedFailedToLoad(n, id); });
            });
            unit->onAdOpeningEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { onRewardedAdOpeningEvent.Raise(n, id); });
            });
            unit->onAdClosedEvent().Subscribe([this](const std::string& n, const std::string& id) {
                // A shown ad is used up, so the next one is requested before the closed event
                // tells the game.
                HandOff([this, n, id] {
                    ReloadRewarded(n);
                    onRewardedAdClosedEvent.Raise(n, id);
                });
            });
            unit->onAdFailedToShowEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { onRewardedAdFailedToShowEvent.Raise(n, id); });
            });
            unit->onUserEarnedRewardEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { onRewardedAdUserEarnedRewardEvent.Raise(n, id); });
            });
            m_RewardedAdList.push_back(std::move(unit));
        }
        else if (entry->adType() == GoogleMobileAdType::Interstitial)
        {
            // Only interstitials are compared: each kind has its own list, so a rewarded unit may
            // carry the same name.
            if (FindInterstitial(entry->name()))
                continue;
            auto unit = std::make_unique<GoogleMobileAdInterstitialAd>(entry->name(), entry->GetPlatformId());
            unit->onAdLoadedEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { onInterstitialAdLoadedEvent.Raise(n, id); });
            });
            unit->onAdFailedToLoadEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { OnInterstitialFailedToLoad(n, id); });
            });
            unit->onAdOpeningEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] { onInterstitialAdOpeningEvent.Raise(n, id); });
            });
            unit->onAdClosedEvent().Subscribe([this](const std::string& n, const std::string& id) {
                HandOff([this, n, id] {
                    ReloadInterstitial(n);
                    onInterstitialAdClosedEvent.Raise(n, id);
                });
            });
            m_InterstitialAdList.push_back(std::move(unit));
        }
    }
    // Created before the SDK starts, because HandOff decides by this pointer where a notice runs.
    if (m_Config->bRunCallbacksOnMainThread())
        m_ThreadDispatcher = std::make_unique<ThreadDispatcher>();
    MobileAds& sdk = MobileAds::Get();
    sdk.SetiOSAppPauseOnBackground(true);
    // The completion is not handed off: it only sets the flag, issues the loads and tells the caller.
    sdk.Initialize([this, callback = std::move(i_Callback)](std::shared_ptr<const AdInitializationStatus> i_Status) {
        if (!m_bClosing)
            OnSdkInitialized(std::move(i_Status), callback);
    });
}

// The flag is set before the callback, so the caller already sees bInitialized as true. The loads
// have been requested by then but need not have finished, so availability should be asked for
// separately.
void GoogleMobileAd::OnSdkInitialized(std::shared_ptr<const AdInitializationStatus> i_Status, GoogleMobileAdInitCallback i_Callback)
{
    m_bInitialized = true;
    for (auto& unit : m_InterstitialAdList)
        unit->Load(AdRequest{});
    for (auto& unit : m_RewardedAdList)
        unit->Load(AdRequest{});
    if (i_Callback)
        i_Callback(std::move(i_Status));
}

// The closing flag is tested twice: here, and again when the job runs, because destruction may
// begin while the job is waiting in the dispatcher.
void GoogleMobileAd::HandOff(std::function<void()> i_Work)
{
    if (m_bClosing)
        return;
    if (m_ThreadDispatcher)
        m_ThreadDispatcher->Run([this, work = std::move(i_Work)] {
            if (!m_bClosing)
                work();
        });
    else
        i_Work();
}

void GoogleMobileAd::Update()
{
    if (m_ThreadDispatcher)
        m_ThreadDispatcher->PollJobs();
}

void GoogleMobileAd::OnDestroy()
{
    // Must come before the shutdown: the jobs polled below are then released without running their
    // work on an adapter that is going away.
    m_bClosing = true;
    // A notice may be blocked waiting for the main thread: keep polling until the SDK thread stops.
    MobileAds::Get().Shutdown([this] {
        if (m_ThreadDispatcher)
            m_ThreadDispatcher->PollJobs();
    });
}

// Returns a pointer that the list keeps owning, or null for an empty or unknown name. The callers
// treat null as nothing to do or not available.
GoogleMobileAdInterstitialAd* GoogleMobileAd::FindInterstitial(const std::string& i_Name) const
{
    if (i_Name.empty())
        return nullptr;
    for (const auto& unit : m_InterstitialAdList)
        if (unit->name() == i_Name)
            return unit.get();
    return nullptr;
}

GoogleMobileAdRewardedAd* GoogleMobileAd::FindRewarded(const std::string& i_Name) const
{
    if (i_Name.empty())
        return nullptr;
    for (const auto& unit : m_RewardedAdList)
        if (unit->name() == i_Name)
            return unit.get();
    return nullptr;
}

// An unknown name counts as not available, the same as a unit whose ad has not loaded yet.
bool GoogleMobileAd::IsInterstitialAdAvailable(const std::string& i_Name) const
{
    const GoogleMobileAdInterstitialAd* unit = FindInterstitial(i_Name);
    return unit && unit->bIsLoaded();
}

bool GoogleMobileAd::IsRewardedAdAvailable(const std::string& i_Name) const
{
    const GoogleMobileAdRewardedAd* unit = FindRewarded(i_Name);
    return unit && unit->bIsLoaded();
}

// Any type other than the two handled here is reported as not available.
bool GoogleMobileAd::IsAdAvailable(GoogleMobileAdType i_AdType, const std::string& i_Name) const
{
    if (i_AdType == GoogleMobileAdType::RewardedVideo)
        return IsRewardedAdAvailable(i_Name);
    if (i_AdType == GoogleMobileAdType::Interstitial)
        return IsInterstitialAdAvailable(i_Name);
    return false;
}

// An unknown name does nothing and raises no event, unlike ShowRewardedAd.
void GoogleMobileAd::ShowInterstitialAd(const std::string& i_Name)
{
    if (GoogleMobileAdInterstitialAd* unit = FindInterstitial(i_Name))
        unit->Show();
}

void GoogleMobileAd::ShowRewardedAd(const std::string& i_Name)
{
    if (GoogleMobileAdRewardedAd* unit = FindRewarded(i_Name))
    {
        unit->Show();
        return;
    }
    // A caller waiting for a reward gets an answer even for an unknown name. The id is empty
    // because there is no unit to take it from.
    HandOff([this, i_Name] { onRewardedAdFailedToShowEvent.Raise(i_Name, ""); });
}

void GoogleMobileAd::ShowAd(GoogleMobileAdType i_AdType, const std::string& i_Name)
{
    if (i_AdType == GoogleMobileAdType::RewardedVideo)
        ShowRewardedAd(i_Name);
    else if (i_AdType == GoogleMobileAdType::Interstitial)
        ShowInterstitialAd(i_Name);
}

// Drops the subscribers of all eleven events and nothing else: the units, their loads and the SDK
// carry on, so listeners have to subscribe again afterwards.
void GoogleMobileAd::Restart()
{
    for (AdUnitEvent* event : {&onInterstitialAdLoadedEvent, &onInterstitialAdFailedToLoadEvent, &onInterstitialAdOpeningEvent,
                               &onInterstitialAdClosedEvent, &onInterstitialAdLeavingApplicationEvent, &onRewardedAdLoadedEvent,
                               &onRewardedAdFailedToLoadEvent, &onRewardedAdOpeningEvent, &onRewardedAdClosedEvent,
                               &onRewardedAdFailedToShowEvent, &onRewardedAdUserEarnedRewardEvent})
        event->Clear();
}

void GoogleMobileAd::ReloadInterstitial(const std::string& i_Name)
{
    if (GoogleMobileAdInterstitialAd* unit = FindInterstitial(i_Name))
        unit->Load(AdRequest{});
}

// Also used for the first retry and the delayed retries; a name without a unit is ignored.
void GoogleMobileAd::ReloadRewarded(const std::string& i_Name)
{
    if (GoogleMobileAdRewardedAd* unit = FindRewarded(i_Name))
        unit->Load(AdRequest{});
}

// Starts the delayed retry on the main thread, directly if this already is the dispatcher's thread
// and otherwise through a posted job. The game's failure event is not raised here but at the end
// of the retry routine.
void GoogleMobileAd::OnInterstitialFailedToLoad(const std::string& i_Name, const std::string& i_Id)
{
    Log::Error("On_Interstitial_AdFailedToLoad 1a");
    // The wait is a routine of the main thread; without a dispatcher this runs on the SDK's thread.
    if (m_ThreadDispatcher && m_ThreadDispatcher->ManagesThisThread())
        StartCoroutine(RetryInterstitialLoad(i_Name, i_Id));
    else
        Engine::Get().Post([self = WeakRef<GoogleMobileAd>(this), i_Name, i_Id] {
            if (GoogleMobileAd* ads = self.Get())
                ads->StartCoroutine(ads->RetryInterstitialLoad(i_Name, i_Id));
        });
}

// Waits 3 seconds, requests the ad again, then raises the failure event, so listeners hear of the
// failure that much later. The strings are taken by value because the routine outlives the
// caller's references.
Coroutine GoogleMobileAd::RetryInterstitialLoad(std::string i_Name, std::string i_Id)
{
    co_await WaitForSeconds(s_InterstitialRetryDelay);
    Log::Error("On_Interstitial_AdFailedToLoad 1b");
    if (m_ThreadDispatcher)
    {
        Log::Error("On_Interstitial_AdFailedToLoad 2 Name=" + i_Name);
        // Through HandOff the retry is dropped once closing has begun. In both branches the new
        // load is requested before the listeners run.
        HandOff([this, i_Name, i_Id] {
            ReloadInterstitial(i_Name);
            if (!onInterstitialAdFailedToLoadEvent.empty())
            {
                Log::Error("On_Interstitial_AdFailedToLoad 2b");
                onInterstitialAdFailedToLoadEvent.Raise(i_Name, i_Id);
            }
        });
    }
    else
    {
        Log::Error("On_Interstitial_AdFailedToLoad 3");
        ReloadInterstitial(i_Name);
        if (!onInterstitialAdFailedToLoadEvent.empty())
        {
            Log::Error("On_Interstitial_AdFailedToLoad 3b");
            onInterstitialAdFailedToLoadEvent.Raise(i_Name, i_Id);
        }
    }
}

// Counts the failures in a row for this name and picks the retry from the count. Unlike the
// interstitial path, the failure event is raised right away, without waiting for the retry.
void GoogleMobileAd::OnRewardedFailedToLoad(const std::string& i_Name, const std::string& i_Id)
{
    int failures;
    {
        // The lock covers only the counter, so neither the reload nor the listeners run while it
        // is held.
        std::lock_guard lock(m_RetryLock);
        failures = ++m_RewardedFailures[i_Name];
    }
    // The first failure is retried at once; a unit that keeps failing waits 1, 2, 4 ... s
    // of game time, so a device without fill does not hammer the network.
    if (failures <= 1)
        ReloadRewarded(i_Name);
    else
    {
        // Failure 2 waits 2^0 = 1 s, failure 5 waits 2^3 = 8 s and failure 8 waits 2^6 = 64 s;
        // from failure 9 on, the computed 128 s and more are cut to 64. Limiting the exponent to
        // 16 keeps the power small however long the streak gets.
        const float delay = std::min(s_RewardedRetryMaxDelay, std::ldexp(1.0f, std::min(failures - 2, 16)));
        // The same choice of thread as for interstitials: the waiting routine has to be started on
        // the main thread.
        if (m_ThreadDispatcher && m_ThreadDispatcher->ManagesThisThread())
            StartCoroutine(RetryRewardedLoad(i_Name, delay));
        else
            Engine::Get().Post([self = WeakRef<GoogleMobileAd>(this), i_Name, delay] {
                if (GoogleMobileAd* ads = self.Get())
                    ads->StartCoroutine(ads->RetryRewardedLoad(i_Name, delay));
            });
    }
    onRewardedAdFailedToLoadEvent.Raise(i_Name, i_Id);
}

// Only requests the load; the event was raised when the failure came in. The count stays as it is,
// so another failure waits longer and only a successful load resets it.
Coroutine GoogleMobileAd::RetryRewardedLoad(std::string i_Name, float i_Delay)
{
    co_await WaitForSeconds(i_Delay);
    ReloadRewarded(i_Name);
}
