#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// Stand-in for the advertising SDK: rewarded and interstitial ads that load after a delay
// and show a full-screen placeholder for a set time. Like a real SDK it delivers every
// answer and notice (initialisation, loads, opened, closed, failed, reward) on a thread of
// its own, one at a time in the order they were produced.
//
// The SDK thread works in steps of script.stepMilliseconds; each notice is due a set number
// of steps after it was produced. With manual release (tests) notices wait in the queue
// until Release hands them to the thread, so a test decides exactly what is delivered.

struct AdRequest
{
};

struct AdError
{
    int code = 0;
    std::string message;
};

struct AdReward
{
    std::string type = "coins";
    double amount = 1;
};

struct AdInitializationStatus
{
    std::map<std::string, bool> adapterReady;
};

enum class ChartboostDataUseConsent
{
    NonBehavioral = 0,
    Behavioral = 1,
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd>
{
public:
    virtual ~FullScreenAd() = default;
    const std::string& adUnitId() const { return m_AdUnitId; }
    // Notices on the SDK thread; set them before showing.
    void SetOnAdFullScreenContentOpened(std::function<void()> i_Handler);
    void SetOnAdFullScreenContentClosed(std::function<void()> i_Handler);
    void SetOnAdFullScreenContentFailed(std::function<void(const AdError&)> i_Handler);
    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const;
    // After this the ad delivers nothing more.
    void Destroy();
    bool destroyed() const;

protected:
    explicit FullScreenAd(std::string i_AdUnitId, bool i_Rewarded) : m_AdUnitId(std::move(i_AdUnitId)), m_Rewarded(i_Rewarded) {}
    void StartShow(std::function<void(const AdReward&)> i_OnReward);

private:
    friend class MobileAds;
    const std::string m_AdUnitId;
    const bool m_Rewarded;
    mutable std::mutex m_Lock;
    bool m_Shown = false;
    bool m_Destroyed = false;
    std::function<void()> m_OnOpened;
    std::function<void()> m_OnClosed;
    std::function<void(const AdError&)> m_OnFailed;
};

class RewardedAd : public FullScreenAd
{
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;
    static void Load(const std::string& i_AdUnitId, const AdRequest& i_Request, LoadCallback i_Callback);
    void Show(std::function<void(const AdReward&)> i_OnReward) { StartShow(std::move(i_OnReward)); }
    explicit RewardedAd(std::string i_AdUnitId) : FullScreenAd(std::move(i_AdUnitId), true) {}
};

class InterstitialAd : public FullScreenAd
{
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    static void Load(const std::string& i_AdUnitId, const AdRequest& i_Request, LoadCallback i_Callback);
    void Show() { StartShow(nullptr); }
    explicit InterstitialAd(std::string i_AdUnitId) : FullScreenAd(std::move(i_AdUnitId), false) {}
};

class MobileAds
{
public:
    struct Script
    {
        bool manualRelease = false;
        int stepMilliseconds = 10;
        int initSteps = 5;
        int loadSteps = 50;
        int showSteps = 300;   // how long the placeholder stays up
        bool answerInit = true;
        bool answerLoads = true; // false: loads never answer
        int failLoads = 0;       // the next n loads fail; -1: every load fails
        bool failShows = false;
        bool watchToEnd = true;  // false: the viewer closes a rewarded ad early, no reward
        bool rewardBeforeClose = true;
    };

    static MobileAds& Get();
    MobileAds() = default;
    ~MobileAds() { Shutdown(); }
    // Stops the SDK thread (dropping what it has not delivered) and forgets everything.
    void Reset();
    // Stops the SDK thread; i_WhileWaiting runs on the calling thread until it has, so a
    // notice blocked on that thread's hand-off can finish.
    void Shutdown(const std::function<void()>& i_WhileWaiting = {});

    void SetScript(const Script& i_Script);
    Script script() const;

    void Initialize(std::function<void(std::shared_ptr<const AdInitializationStatus>)> i_OnComplete);
    void SetiOSAppPauseOnBackground(bool i_Pause);
    void SetAppLovinHasUserConsent(bool i_Consent);
    void SetChartboostDataUseConsent(ChartboostDataUseConsent i_Consent);
    void SetLiftoffGdprConsent(bool i_Consent, const std::string& i_ConsentMessageVersion);

    // Test controls. Release hands up to n queued notices to the SDK thread (manual release).
    void Release(size_t i_Count = SIZE_MAX);
    size_t queuedNotices() const;
    // Waits until the SDK thread is running a notice (e.g. blocked handing it over).
    bool WaitUntilDelivering(std::chrono::milliseconds i_Timeout);
    // Waits until the SDK thread has delivered every released notice.
    bool WaitUntilIdle(std::chrono::milliseconds i_Timeout);

    // What the SDK has seen.
    struct Record
    {
        bool pauseOnBackgroundIOS = false;
        bool appLovinConsent = false;
        std::optional<ChartboostDataUseConsent> chartboostConsent;
        bool liftoffConsent = false;
        std::string liftoffConsentVersion;
        int initializeCalls = 0;
        int loadRequests = 0;
        int destroyedAds = 0;
        std::optional<std::string> placeholderUnitId; // the ad on screen
    };
    Record record() const;

private:
    friend class FullScreenAd;
    friend class RewardedAd;
    friend class InterstitialAd;
    struct Notice
    {
        uint64_t dueStep = 0;
        std::function<void()> deliver;
    };

    // Under m_Lock: due i_Steps SDK steps from now; due notices go out in queue order.
    void Queue(int i_Steps, std::function<void()> i_Deliver);
    bool TakeLoadFailure();
    void EnsureThread();
    void ThreadMain();
    void SetPlaceholder(std::optional<std::string> i_UnitId);
    void CountDestroyed();

    mutable std::mutex m_Lock;
    std::condition_variable m_Changed;
    Script m_Script;
    Record m_Record;
    std::deque<Notice> m_Queue;
    size_t m_Released = 0;
    uint64_t m_Step = 0;
    bool m_Delivering = false;
    bool m_Stop = false;
    bool m_ThreadDone = true;
    std::thread m_Thread;
};
