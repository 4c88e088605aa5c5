#pragma once
#include "game/backend/data/PlayFabTimeKeyPoint.h"
#include "game/core/runtime/Singleton.h"
#include "platform/backend/BackendError.h"

#include <deque>
#include <functional>
#include <optional>

// The back end's idea of the current time: the device's UTC clock corrected by the newest of
// up to 10 synchronisation points, the back end's time being taken at half the round trip.
class PlayFabTime : public Singleton<PlayFabTime>
{
public:
    static constexpr size_t kMaxKeyPoints = 10;

    using DoneCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;

    bool isInitialized() const { return m_Initialized; }
    bool isSynced() const { return !m_KeyPoints.empty(); }
    // A synchronisation sent before a session restart is lost with the restart's stopped
    // transfers, so it no longer counts as running.
    bool isSynching() const;
    int keyPointCount() const { return static_cast<int>(m_KeyPoints.size()); }
    // Oldest first; nothing outside the list.
    const PlayFabTimeKeyPoint* GetKeyPoint(int i_Index) const
    {
        return i_Index >= 0 && i_Index < keyPointCount() ? &m_KeyPoints[static_cast<size_t>(i_Index)] : nullptr;
    }

    DateTime UTCNow() const;
    DateTime GetUTCNow() const { return UTCNow(); }
    // The corrected time in the device's time zone.
    DateTime now() const;
    DateTime GetNow() const { return now(); }

    void Initialize() { m_Initialized = true; }
    // Refused (false) before initialisation and while a synchronisation runs.
    bool Clear();
    // A second synchronisation while one runs, or one before initialisation, fails at once
    // with no error and leaves the running one alone.
    void SyncTime(DoneCallback i_OnSuccess, FailureCallback i_OnFail);

    KS_TWIN(isInitialized)
    KS_TWIN(isSynced)
    KS_TWIN(isSynching)
    KS_TWIN(Initialize)
    static DateTime UTCNowMain();
    static DateTime GetUTCNowMain() { return UTCNowMain(); }
    static DateTime nowMain();
    static DateTime GetNowMain() { return nowMain(); }
    static void ClearMain()
    {
        if (PlayFabTime* self = Instance())
            self->Clear();
    }
    // Without the service neither callback runs.
    static void SyncTimeMain(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabTime* self = Instance())
            self->SyncTime(std::move(i_OnSuccess), std::move(i_OnFail));
    }

private:
    void OnSyncAnswer(DateTime i_PlayFabTime);
    void OnSyncFailed(const BackendError* i_Error);

    bool m_Initialized = false;
    std::deque<PlayFabTimeKeyPoint> m_KeyPoints;
    DoneCallback m_OnSyncSuccess;
    FailureCallback m_OnSyncFailed;
    std::optional<PlayFabTimeKeyPoint> m_CurrentNewKeyPoint;
    uint64_t m_SyncRestartCount = 0; // the facade's restart count when the running one was sent
};
