#include "engine/time/FrameTimer.h"

#include "engine/core/Engine.h"
#include "engine/time/FrameRate.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
// Under vertical sync the present waits for the display; the loop's own floor stays a little
// under the refresh so that it never makes the present miss one.
constexpr double kVSyncFloor = 0.95;

struct FrameRateSettings
{
    int vSyncCount = 1;
    int targetFrameRate = -1;
};

FrameRateSettings* Settings()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->RunState<FrameRateSettings>() : nullptr;
}
}

int FrameRate::vSyncCount()
{
    const FrameRateSettings* settings = Settings();
    return settings ? settings->vSyncCount : FrameRateSettings{}.vSyncCount;
}

void FrameRate::SetVSyncCount(int i_Count)
{
    if (FrameRateSettings* settings = Settings())
        settings->vSyncCount = i_Count < 0 ? 0 : i_Count;
}

int FrameRate::targetFrameRate()
{
    const FrameRateSettings* settings = Settings();
    return settings ? settings->targetFrameRate : FrameRateSettings{}.targetFrameRate;
}

void FrameRate::SetTargetFrameRate(int i_Rate)
{
    if (FrameRateSettings* settings = Settings())
        settings->targetFrameRate = i_Rate;
}

FrameTimer::FrameTimer(const IClock& i_Clock, bool i_Paced, Sleep i_Sleep)
    : m_Clock(i_Clock), m_Paced(i_Paced), m_Sleep(std::move(i_Sleep))
{
    if (!m_Sleep)
        m_Sleep = [](double i_Seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(i_Seconds)); };
}

double FrameTimer::IntervalFor(int i_VSyncCount, int i_TargetFrameRate, int i_RefreshRate, bool i_HasDisplay)
{
    if (i_HasDisplay && i_VSyncCount > 0)
        return kVSyncFloor * i_VSyncCount / (i_RefreshRate > 0 ? i_RefreshRate : kDefaultRate);
    if (i_TargetFrameRate > 0)
        return 1.0 / i_TargetFrameRate;
    // A display without sync runs as fast as it draws; with no display nothing would hold the
    // loop back but the processor.
    return i_HasDisplay ? 0.0 : 1.0 / kDefaultRate;
}

float FrameTimer::NextDelta(double i_Interval)
{
    const double nominal = i_Interval > 0.0 ? i_Interval : 1.0 / kDefaultRate;
    if (!m_Paced)
        return static_cast<float>(nominal);
    double now = m_Clock.RealtimeSeconds();
    if (!m_Started)
    {
        m_Started = true;
        m_Last = now;
        m_Deadline = now + i_Interval;
        return static_cast<float>(nominal);
    }
    if (i_Interval > 0.0 && now < m_Deadline)
    {
        m_Sleep(m_Deadline - now);
        now = m_Clock.RealtimeSeconds();
    }
    // The next frame is due an interval after this one was, so a sleep that overshoots a
    // little does not lower the rate; after a frame that ran late (or a change of interval)
    // the count starts afresh, so the loop does not race to make up for lost frames.
    const double next = m_Deadline + i_Interval;
    m_Deadline = next >= now && next <= now + i_Interval ? next : now + i_Interval;
    const double delta = std::clamp(now - m_Last, 0.0, kMaxDelta);
    m_Last = now;
    return static_cast<float>(delta);
}
