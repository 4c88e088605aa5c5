/*
 * Simulates an ad SDK: calls update a record and queue notices under the SDK lock, and one worker
 * thread, started by the first notice, takes them out and runs them with the lock released.
 * Callbacks may therefore call back into the SDK. Each ad has its own lock for its handlers and
 * its shown and destroyed flags. The two kinds of lock are never held together, which rules out a
 * deadlock between them; keep it so when adding code.
 */
#include "platform/ads/MobileAds.h"

#include <algorithm>

MobileAds& MobileAds::Get()
{
    static MobileAds s_Sdk;
    return s_Sdk;
}

// Shutdown comes before the lock: it takes the same non-recursive mutex, and the worker needs that
// mutex to finish.
void MobileAds::Reset()
{
    Shutdown();
    std::lock_guard lock(m_Lock);
    m_Script = Script();
    m_Record = Record();
}

// A notice already running is allowed to return before the worker sees m_Stop, so this polls each
// millisecond and runs i_WhileWaiting between polls, outside the lock. It must not be called from
// a notice, as it would then wait for its own thread.
void MobileAds::Shutdown(const std::function<void()>& i_WhileWaiting)
{
    {
        std::lock_guard lock(m_Lock);
        m_Stop = true;
        m_Changed.notify_all();
    }
    if (m_Thread.joinable())
    {
        for (;;)
        {
            {
                std::unique_lock lock(m_Lock);
                if (m_Changed.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_ThreadDone; }))
                    break;
            }
            if (i_WhileWaiting)
                i_WhileWaiting();
        }
        m_Thread.join();
    }
    std::deque<Notice> dropped;
    {
        std::lock_guard lock(m_Lock);
        dropped.swap(m_Queue);
        m_Released = 0;
        // Cleared so that a worker started by a later notice does not end at once.
        m_Stop = false;
        m_Record.placeholderUnitId.reset();
    }
    // The dropped notices' callbacks are released outside the lock.
}

void MobileAds::SetScript(const Script& i_Script)
{
    std::lock_guard lock(m_Lock);
    m_Script = i_Script;
    m_Changed.notify_all();
}

MobileAds::Script MobileAds::script() const
{
    std::lock_guard lock(m_Lock);
    return m_Script;
}

MobileAds::Record MobileAds::record() const
{
    std::lock_guard lock(m_Lock);
    return m_Record;
}

// The call is counted even when the script gives no answer; the callback is then dropped uncalled.
void MobileAds::Initialize(std::function<void(std::shared_ptr<const AdInitializationStatus>)> i_OnComplete)
{
    std::lock_guard lock(m_Lock);
    ++m_Record.initializeCalls;
    if (!m_Script.answerInit)
        return;
    Queue(m_Script.initSteps, [done = std::move(i_OnComplete)] {
        auto status = std::make_shared<AdInitializationStatus>();
        status->adapterReady = {{"AppLovin", true}, {"Chartboost", true}, {"LiftoffMonetize", true}};
        if (done)
            done(status);
    });
}

void MobileAds::SetiOSAppPauseOnBackground(bool i_Pause)
{
    std::lock_guard lock(m_Lock);
    m_Record.pauseOnBackgroundIOS = i_Pause;
}

void MobileAds::SetAppLovinHasUserConsent(bool i_Consent)
{
    std::lock_guard lock(m_Lock);
    m_Record.appLovinConsent = i_Consent;
}

void MobileAds::SetChartboostDataUseConsent(ChartboostDataUseConsent i_Consent)
{
    std::lock_guard lock(m_Lock);
    m_Record.chartboostConsent = i_Consent;
}

void MobileAds::SetLiftoffGdprConsent(bool i_Consent, const std::string& i_ConsentMessageVersion)
{
    std::lock_guard lock(m_Lock);
    m_Record.liftoffConsent = i_Consent;
    m_Record.liftoffConsentVersion = i_ConsentMessageVersion;
}

void MobileAds::Release(size_t i_Count)
{
    std::lock_guard lock(m_Lock);
    // The count is capped before the addition so that the default SIZE_MAX cannot wrap. With 3
    // notices queued and 1 already released, it gives min(3, 1 + 3) = 3.
    m_Released = std::min(m_Queue.size(), m_Released + std::min(i_Count, m_Queue.size()));
    m_Changed.notify_all();
}

size_t MobileAds::queuedNotices() const
{
    std::lock_guard lock(m_Lock);
    return m_Queue.size() - m_Released;
}

bool MobileAds::WaitUntilDelivering(std::chrono::milliseconds i_Timeout)
{
    std::unique_lock lock(m_Lock);
    return m_Changed.wait_for(lock, i_Timeout, [this] { return m_Delivering; });
}

bool MobileAds::WaitUntilIdle(std::chrono::milliseconds i_Timeout)
{
    std::unique_lock lock(m_Lock);
    return m_Changed.wait_for(lock, i_Timeout, [this] {
        // Under manual release, notices still held back do not count as work; otherwise the whole
        // queue must be empty, including notices not yet due.
        return !m_Delivering && (m_Script.manualRelease ? m_Released == 0 : m_Queue.empty());
    });
}

void MobileAds::Queue(int i_Steps, std::function<void()> i_Deliver)
{
    uint64_t due = m_Step + static_cast<uint64_t>(std::max(i_Steps, 0));
    m_Queue.push_back({due, std::move(i_Deliver)});
    EnsureThread();
    m_Changed.notify_all();
}

// Needs m_Lock held. The outcome is settled when the load is requested, not when it is answered:
// with failLoads at 2, the first two requests fail and the third succeeds. A negative count is
// never used up.
bool MobileAds::TakeLoadFailure()
{
    if (m_Script.failLoads < 0)
        return true;
    if (m_Script.failLoads == 0)
        return false;
    --m_Script.failLoads;
    return true;
}

void MobileAds::EnsureThread()
{
    if (!m_ThreadDone)
        return;
    if (m_Thread.joinable())
        m_Thread.join(); // finished already: it only ends when stopped
    // Set before the thread exists, so another notice queued before it first runs does not start a
    // second one. The new thread waits for m_Lock until the caller lets go.
    m_ThreadDone = false;
    m_Thread = std::thread([this] { ThreadMain(); });
}

void MobileAds::ThreadMain()
{
    std::unique_lock lock(m_Lock);
    while (!m_Stop)
    {
        std::function<void()> deliver;
        if (m_Script.manualRelease)
        {
            // Manual release ignores due steps and takes notices strictly from the front.
            m_Changed.wait(lock, [this] { return m_Stop || !m_Script.manualRelease || (m_Released > 0 && !m_Queue.empty()); });
            if (m_Stop || !m_Script.manualRelease)
                continue;
            deliver = std::move(m_Queue.front().deliver);
            m_Queue.pop_front();
            --m_Released;
        }
        else
        {
            if (m_Queue.empty())
            {
                m_Changed.wait(lock, [this] { return m_Stop || !m_Queue.empty() || m_Script.manualRelease; });
                continue;
            }
            // The first due notice in queue order wins, so a short delay overtakes a long one: at
            // step 0, a load due at step 50 is passed by an opened notice queued later for step 1.
            // Equal due steps keep their queue order.
            auto due = std::find_if(m_Queue.begin(), m_Queue.end(), [this](const Notice& n) { return n.dueStep <= m_Step; });
            if (due == m_Queue.end())
            {
                m_Changed.wait_for(lock, std::chrono::milliseconds(m_Script.stepMilliseconds), [this] { return m_Stop; });
                // Steps advance only while notices wait and none is due. With the default script,
                // initialisation queued at step 0 takes five waits of 10 ms.
                ++m_Step;
                continue;
            }
            deliver = std::move(due->deliver);
            m_Queue.erase(due);
        }
        // Set under the same lock hold that removed the notice, so WaitUntilIdle cannot see an
        // empty queue before the delivery counts as running.
        m_Delivering = true;
        m_Changed.notify_all();
        lock.unlock();
        deliver();
        // Releases whatever the notice captured while the lock is still free and before the
        // delivery is reported as over.
        deliver = nullptr;
        lock.lock();
        m_Delivering = false;
        m_Changed.notify_all();
    }
    m_ThreadDone = true;
    m_Changed.notify_all();
}

void MobileAds::SetPlaceholder(std::optional<std::string> i_UnitId)
{
    std::lock_guard lock(m_Lock);
    m_Record.placeholderUnitId = std::move(i_UnitId);
}

void MobileAds::CountDestroyed()
{
    std::lock_guard lock(m_Lock);
    ++m_Record.destroyedAds;
}

void FullScreenAd::SetOnAdFullScreenContentOpened(std::function<void()> i_Handler)
{
    std::lock_guard lock(m_Lock);
    m_OnOpened = std::move(i_Handler);
}

void FullScreenAd::SetOnAdFullScreenContentClosed(std::function<void()> i_Handler)
{
    std::lock_guard lock(m_Lock);
    m_OnClosed = std::move(i_Handler);
}

void FullScreenAd::SetOnAdFullScreenContentFailed(std::function<void(const AdError&)> i_Handler)
{
    std::lock_guard lock(m_Lock);
    m_OnFailed = std::move(i_Handler);
}

bool FullScreenAd::CanShowAd() const
{
    std::lock_guard lock(m_Lock);
    return !m_Shown && !m_Destroyed;
}

bool FullScreenAd::destroyed() const
{
    std::lock_guard lock(m_Lock);
    return m_Destroyed;
}

void FullScreenAd::Destroy()
{
    {
        std::lock_guard lock(m_Lock);
        if (m_Destroyed)
            return;
        m_Destroyed = true;
        m_OnOpened = nullptr;
        m_OnClosed = nullptr;
        m_OnFailed = nullptr;
    }
    MobileAds::Get().CountDestroyed();
}

// The ad must be owned by a shared_ptr, or shared_from_this throws. The queued notices hold that
// pointer, so the ad outlives its owner's reference until they are delivered or dropped. Checking
// and setting m_Shown under one lock lets only one of two competing calls show the ad; a scripted
// failure uses the ad up too.
void FullScreenAd::StartShow(std::function<void(const AdReward&)> i_OnReward)
{
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    bool refused;
    {
        std::lock_guard lock(m_Lock);
        refused = m_Shown || m_Destroyed;
        m_Shown = true;
    }
    MobileAds& sdk = MobileAds::Get();
    std::lock_guard lock(sdk.m_Lock);
    const MobileAds::Script& script = sdk.m_Script;
    auto failed = [self](AdError i_Error) {
        return [self, i_Error] {
            std::function<void(const AdError&)> handler;
            {
                std::lock_guard adLock(self->m_Lock);
                // Looked up at delivery, not when queued, so a Destroy in between silences the
                // notice. The handler runs from a copy outside the ad's lock and can itself call
                // Destroy.
                handler = self->m_Destroyed ? nullptr : self->m_OnFailed;
            }
            if (handler)
                handler(i_Error);
        };
    };
    if (refused || script.failShows)
    {
        sdk.Queue(1, failed(refused ? AdError{1, "The ad has already been shown."} : AdError{2, "The ad could not be presented."}));
        return;
    }
    sdk.Queue(1, [self] {
        std::function<void()> handler;
        {
            std::lock_guard adLock(self->m_Lock);
            handler = self->m_Destroyed ? nullptr : self->m_OnOpened;
        }
        MobileAds::Get().SetPlaceholder(self->m_AdUnitId);
        if (handler)
            handler();
    });
    auto closed = [self] {
        std::function<void()> handler;
        {
            std::lock_guard adLock(self->m_Lock);
            handler = self->m_Destroyed ? nullptr : self->m_OnClosed;
        }
        MobileAds::Get().SetPlaceholder(std::nullopt);
        if (handler)
            handler();
    };
    // The reward is owed even when the ad was closed and destroyed before it was reported.
    auto rewarded = [onReward = std::move(i_OnReward)] {
        if (onReward)
            onReward(AdReward{});
    };
    // Counted from the show call: with 300 show steps, opened is due after 1 step and closed after
    // 301, about three seconds at 10 ms each. Reward and close share that step, so queue order
    // alone decides which comes first.
    const int end = 1 + script.showSteps;
    if (m_Rewarded && script.watchToEnd)
    {
        if (script.rewardBeforeClose)
        {
            sdk.Queue(end, rewarded);
            sdk.Queue(end, closed);
        }
        else
        {
            sdk.Queue(end, closed);
            sdk.Queue(end, rewarded);
        }
    }
    else
        sdk.Queue(end, closed);
}

// The callback must not be empty. It receives either an ad or an error, never both, and the error
// lives only until the callback returns. An unanswered load returns before TakeLoadFailure and so
// uses up no scripted failure.
void RewardedAd::Load(const std::string& i_AdUnitId, const AdRequest&, LoadCallback i_Callback)
{
    MobileAds& sdk = MobileAds::Get();
    std::lock_guard lock(sdk.m_Lock);
    ++sdk.m_Record.loadRequests;
    if (!sdk.m_Script.answerLoads)
        return;
    const bool fail = sdk.TakeLoadFailure();
    sdk.Queue(sdk.m_Script.loadSteps, [i_AdUnitId, fail, done = std::move(i_Callback)] {
        if (fail)
        {
            const AdError error{3, "No fill."};
            done(nullptr, &error);
        }
        else
            done(std::make_shared<RewardedAd>(i_AdUnitId), nullptr);
    });
}

// Shares the scripted failure count with rewarded loads, so requests of both kinds draw on it in
// call order.
void InterstitialAd::Load(const std::string& i_AdUnitId, const AdRequest&, LoadCallback i_Callback)
{
    MobileAds& sdk = MobileAds::Get();
    std::lock_guard lock(sdk.m_Lock);
    ++sdk.m_Record.loadRequests;
    if (!sdk.m_Script.answerLoads)
        return;
    const bool fail = sdk.TakeLoadFailure();
    sdk.Queue(sdk.m_Script.loadSteps, [i_AdUnitId, fail, done = std::move(i_Callback)] {
        if (fail)
        {
            const AdError error{3, "No fill."};
            done(nullptr, &error);
        }
        else
            done(std::make_shared<InterstitialAd>(i_AdUnitId), nullptr);
    });
}
