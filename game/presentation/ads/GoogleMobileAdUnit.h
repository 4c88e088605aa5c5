/*
 * Keeps one SDK ad object per unit and turns the SDK's callbacks into events. Load drops the held
 * ad, takes a new generation number and asks the SDK for an ad; OnLoaded then either reports the
 * failure or hooks up the ad's screen callbacks, stores it and raises the loaded event. Derived
 * classes get the ad through ShowableAd and show it. Everything the callbacks need lives in a
 * shared State whose lock is released before an event is raised.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "platform/ads/MobileAds.h"

#include <memory>
#include <mutex>
#include <string>

using AdUnitEvent = Event<const std::string&, const std::string&>;

// What the rewarded and interstitial unit wrappers share: one ad object of the SDK at a time,
// its loaded flag, and six events raised with the unit's name and id. The SDK calls back on
// its own thread, so the ad and the flag sit behind a lock, and the callbacks hold the state
// weakly: a wrapper that is gone is simply not told.
template <typename TAd>
class GoogleMobileAdUnit
{
public:
    GoogleMobileAdUnit(std::string i_Name, std::string i_AdUnitId, const char* i_LoadErrorPrefix) : m_State(std::make_shared<State>())
    {
        m_State->name = std::move(i_Name);
        m_State->adUnitId = std::move(i_AdUnitId);
        m_State->loadErrorPrefix = i_LoadErrorPrefix;
    }
    virtual ~GoogleMobileAdUnit()
    {
        std::shared_ptr<TAd> ad;
        {
            std::lock_guard lock(m_State->lock);
            ad = std::move(m_State->ad);
        }
        if (ad)
            ad->Destroy();
    }
    // Two copies would share one State, and the first destructor would destroy the ad the other
    // still uses. Deleting the copies also rules out implicit moves, so m_State is never left
    // null.
    GoogleMobileAdUnit(const GoogleMobileAdUnit&) = delete;
    GoogleMobileAdUnit& operator=(const GoogleMobileAdUnit&) = delete;

    // Returned by value, because a reference would be read after the lock is released.
    std::string name() const
    {
        std::lock_guard lock(m_State->lock);
        return m_State->name;
    }
    void SetName(const std::string& i_Name)
    {
        std::lock_guard lock(m_State->lock);
        m_State->name = i_Name;
    }
    std::string adUnitId() const
    {
        std::lock_guard lock(m_State->lock);
        return m_State->adUnitId;
    }
    // The new id reaches the SDK with the next Load. Events report the id current when they are
    // raised, even if the held ad was loaded under an earlier one.
    void SetAdUnitId(const std::string& i_Id)
    {
        std::lock_guard lock(m_State->lock);
        m_State->adUnitId = i_Id;
    }
    // This can be false while an ad is still held, because Notice clears the flag and leaves the
    // ad in place.
    bool bIsLoaded() const
    {
        std::lock_guard lock(m_State->lock);
        return m_State->ad && m_State->adIsLoaded;
    }

    void Load(const AdRequest& i_Request)
    {
        std::shared_ptr<TAd> previous;
        std::string unitId;
        uint64_t generation;
        {
            std::lock_guard lock(m_State->lock);
            // Each load gets its own number so late answers can be told apart. If two loads run as
            // 1 and 2, the answer to 1 finds loadGeneration at 2 and is discarded, whichever
            // arrives first.
            generation = ++m_State->loadGeneration;
            m_State->adIsLoaded = false;
            previous = std::move(m_State->ad);
            unitId = m_State->adUnitId;
        }
        // The old ad was moved out under the lock and is destroyed after it, so a callback that
        // needs the lock during Destroy does not deadlock.
        if (previous)
            previous->Destroy();
        std::weak_ptr<State> weak = m_State;
        TAd::Load(unitId, i_Request, [weak, generation](std::shared_ptr<TAd> i_Ad, const AdError* i_Error) {
            if (auto state = weak.lock())
                OnLoaded(state, generation, std::move(i_Ad), i_Error);
            else if (i_Ad)
                i_Ad->Destroy();
        });
    }

    AdUnitEvent& onAdLoadedEvent() { return m_State->onAdLoaded; }
    AdUnitEvent& onAdFailedToLoadEvent() { return m_State->onAdFailedToLoad; }
    AdUnitEvent& onAdOpeningEvent() { return m_State->onAdOpening; }
    AdUnitEvent& onAdClosedEvent() { return m_State->onAdClosed; }
    AdUnitEvent& onAdFailedToShowEvent() { return m_State->onAdFailedToShow; }
    AdUnitEvent& onUserEarnedRewardEvent() { return m_State->onUserEarnedReward; }

protected:
    // The wrapper owns this and callbacks hold it weakly. A callback that has locked its weak
    // pointer keeps the state, events included, alive until it finishes, even if the wrapper is
    // destroyed meanwhile.
    struct State
    {
        // Mutable because IsStale locks it through a const State.
        mutable std::mutex lock;
        std::string name;
        std::string adUnitId;
        // Only the pointer is kept, so the text must outlive the state; the derived classes pass
        // string literals.
        const char* loadErrorPrefix = "";
        std::shared_ptr<TAd> ad;
        bool adIsLoaded = false;
        uint64_t loadGeneration = 0;
        AdUnitEvent onAdLoaded, onAdFailedToLoad, onAdOpening, onAdClosed, onAdFailedToShow, onUserEarnedReward;

        // Clears the loaded flag and raises the event with the unit's name and id.
        void Notice(AdUnitEvent State::*i_Event)
        {
            // Name and id are copied under the lock and the event is raised after it. The mutex is
            // not recursive, so a handler calling Load or bIsLoaded would otherwise deadlock.
            std::string n, id;
            {
                std::lock_guard guard(lock);
                adIsLoaded = false;
                n = name;
                id = adUnitId;
            }
            (this->*i_Event).Raise(n, id);
        }
    };

    // The held ad when the SDK allows showing it.
    std::shared_ptr<TAd> ShowableAd() const
    {
        // The decision rests on CanShowAd and not on adIsLoaded. The returned shared pointer keeps
        // the ad object alive through Show, even if another Load replaces it after the lock is
        // released.
        std::lock_guard lock(m_State->lock);
        return m_State->ad && m_State->ad->CanShowAd() ? m_State->ad : nullptr;
    }
    std::weak_ptr<State> weakState() const { return m_State; }

private:
    static void OnLoaded(const std::shared_ptr<State>& i_State, uint64_t i_Generation, std::shared_ptr<TAd> i_Ad, const AdError* i_Error)
    {
        if (!i_Ad || i_Error)
        {
            // A failed answer to a replaced load is dropped silently, so listeners do not hear of
            // a failure while the newer load is pending. IsStale releases the lock before Notice
            // takes it again.
            if (IsStale(*i_State, i_Generation))
                return;
            Log::Error(std::string(i_State->loadErrorPrefix) + (i_Error ? i_Error->message : std::string()));
            i_State->Notice(&State::onAdFailedToLoad);
            return;
        }
        // The callbacks are attached before the ad is stored, because once it is in the state
        // another thread may show it and an early notice would be lost.
        std::weak_ptr<State> weak = i_State;
        i_Ad->SetOnAdFullScreenContentOpened([weak] {
            if (auto state = weak.lock())
                state->Notice(&State::onAdOpening);
        });
        i_Ad->SetOnAdFullScreenContentClosed([weak] {
            if (auto state = weak.lock())
                state->Notice(&State::onAdClosed);
        });
        i_Ad->SetOnAdFullScreenContentFailed([weak](const AdError& i_ShowError) {
            if (auto state = weak.lock())
            {
                Log::Error(i_ShowError.message);
                state->Notice(&State::onAdFailedToShow);
            }
        });
        std::string n, id;
        {
            // The generation check and the store share one locked section, so a newer Load cannot
            // slip in between and have its state overwritten by this older ad.
            std::lock_guard guard(i_State->lock);
            if (i_Generation != i_State->loadGeneration)
            {
                i_Ad->Destroy();
                return;
            }
            i_State->ad = std::move(i_Ad);
            i_State->adIsLoaded = true;
            n = i_State->name;
            id = i_State->adUnitId;
        }
        // Raised outside the lock, so a handler may show the ad straight away.
        i_State->onAdLoaded.Raise(n, id);
    }

    // The answer to a load that a newer Load replaced: only the newest one counts.
    static bool IsStale(const State& i_State, uint64_t i_Generation)
    {
        std::lock_guard guard(i_State.lock);
        return i_Generation != i_State.loadGeneration;
    }

    std::shared_ptr<State> m_State;
};
