/*
 * Estimates the service's clock from the device clock and the samples SyncTime collects. Each
 * sample joins the service's time with the device times of request and answer, and UTCNow
 * extrapolates from the newest one, or returns device time when there is none. One sync runs at a
 * time, marked by m_CurrentNewKeyPoint and the restart count it began under.
 */
#include "game/backend/data/PlayFabTime.h"

#include "engine/time/Clock.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/data/ksPlayFabUtils.h"

#include <cmath>

using nlohmann::json;

namespace
{
// Seconds added in whole milliseconds, halves away from zero.
DateTime AddMilliseconds(DateTime i_Time, double i_Seconds) { return i_Time.AddTicks(std::llround(i_Seconds * 1000.0) * 10'000); }

DateTime ToLocal(DateTime i_Utc)
{
    DateTime local = i_Utc.AddSeconds(Clock::Current().LocalOffsetMinutes() * 60.0);
    local.kind = DateTimeKind::Local;
    return local;
}
}

DateTime PlayFabTime::UTCNow() const
{
    const DateTime now = Clock::UtcNow();
    if (m_KeyPoints.empty())
        return now;
    const PlayFabTimeKeyPoint& point = m_KeyPoints.back();
    // The service's time is taken to belong to the middle of the round trip. Sent at 10:00:00 and
    // answered at 10:00:02 with 10:05:01, the midpoint is 10:00:01; at 10:00:11 device time, 10
    // seconds have elapsed and the result is 10:05:11.
    const double half = (point.responseLocalUTCTime() - point.requestLocalUTCTime()).TotalSeconds() / 2.0;
    const DateTime midpoint = AddMilliseconds(point.requestLocalUTCTime(), half);
    const double elapsed = (now - midpoint).TotalSeconds();
    DateTime result = AddMilliseconds(point.playFabTime(), elapsed);
    result.kind = DateTimeKind::Utc;
    return result;
}

DateTime PlayFabTime::now() const { return ToLocal(UTCNow()); }

DateTime PlayFabTime::UTCNowMain()
{
    if (PlayFabTime* self = Instance())
        return self->UTCNow();
    return Clock::UtcNow();
}

DateTime PlayFabTime::nowMain()
{
    if (PlayFabTime* self = Instance())
        return self->now();
    return Clock::LocalNow();
}

// A sync begun under an earlier restart count no longer counts as running, so one whose answer
// never came cannot block SyncTime or Clear after a restart.
bool PlayFabTime::isSynching() const
{
    return m_CurrentNewKeyPoint.has_value() && m_SyncRestartCount == PlayFabManager::restartCountMain();
}

bool PlayFabTime::Clear()
{
    if (!m_Initialized || isSynching())
        return false;
    m_KeyPoints.clear();
    return true;
}

void PlayFabTime::SyncTime(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized || isSynching())
        return KsCallFailure(i_OnFail);
    m_OnSyncSuccess = std::move(i_OnSuccess);
    m_OnSyncFailed = std::move(i_OnFail);
    m_SyncRestartCount = PlayFabManager::restartCountMain();
    const uint64_t sentIn = m_SyncRestartCount;
    m_CurrentNewKeyPoint.emplace();
    m_CurrentNewKeyPoint->SetRequestLocalUTCTime(Clock::UtcNow());

    WeakRef<PlayFabTime> self(this);
    PlayFabManager::GetTimeMain(
        [self, sentIn](const json& i_Result) {
            PlayFabTime* clock = self.Get();
            // Drops an answer from before a restart once a newer sync has begun; it would
            // otherwise complete the new key point with the wrong request time.
            if (!clock || sentIn != clock->m_SyncRestartCount)
                return;
            const auto time = i_Result.is_object() ? i_Result.find("Time") : i_Result.end();
            const DateTime parsed =
                time != i_Result.end() && time->is_string() ? ksPlayFabUtils::ParseDate(time->get<std::string>(), true) : DateTime::MinValue();
            // An answer without a readable time must not move the clock to year 1.
            if (parsed == DateTime::MinValue())
            {
                BackendError error = BackendError::Malformed("the time answer carries no readable time");
                clock->OnSyncFailed(&error);
                return;
            }
            clock->OnSyncAnswer(parsed);
        },
        [self, sentIn](const BackendError* i_Error) {
            if (PlayFabTime* clock = self.Get(); clock && sentIn == clock->m_SyncRestartCount)
                clock->OnSyncFailed(i_Error);
        });
}

void PlayFabTime::OnSyncAnswer(DateTime i_PlayFabTime)
{
    if (!m_CurrentNewKeyPoint)
        return;
    PlayFabTimeKeyPoint point = *m_CurrentNewKeyPoint;
    point.SetResponseLocalUTCTime(Clock::UtcNow());
    point.SetPlayFabTime(i_PlayFabTime);
    m_KeyPoints.push_back(point);
    // The oldest samples go first, and UTCNow reads only the newest.
    while (m_KeyPoints.size() > kMaxKeyPoints)
        m_KeyPoints.pop_front();
    // The callback is moved out and the sync state reset before the call, so the callback may
    // start another SyncTime without having its new state wiped afterwards.
    DoneCallback onSuccess = std::move(m_OnSyncSuccess);
    m_OnSyncSuccess = {};
    m_OnSyncFailed = {};
    m_CurrentNewKeyPoint.reset();
    if (onSuccess)
        onSuccess();
}

void PlayFabTime::OnSyncFailed(const BackendError* i_Error)
{
    if (!m_CurrentNewKeyPoint)
        return;
    // Same order as on success, so a failure callback can retry at once. No sample is added, and
    // earlier ones stay in use.
    FailureCallback onFail = std::move(m_OnSyncFailed);
    m_OnSyncSuccess = {};
    m_OnSyncFailed = {};
    m_CurrentNewKeyPoint.reset();
    if (onFail)
        onFail(i_Error);
}
