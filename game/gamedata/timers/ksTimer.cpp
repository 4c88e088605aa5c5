/*
 * Runs the countdown: Tick lowers the remaining time and raises the expiry event once, after which
 * further ticks do nothing until Reset re-arms the timer.
 */
#include "game/gamedata/timers/ksTimer.h"

#include <algorithm>
#include <limits>

// m_Current copies the clamped m_Duration, which is declared, and so initialised, before it.
ksTimer::ksTimer(std::string i_Id, float i_Duration, bool i_IsActive)
    : m_Id(std::move(i_Id)), m_IsActive(i_IsActive), m_Duration(std::max(i_Duration, 0.0f)), m_Current(m_Duration)
{
}

void ksTimer::Reset(float i_Duration)
{
    m_Expired = false;
    m_Duration = std::max(i_Duration, 0.0f);
    m_Current = m_Duration;
}

void ksTimer::Clear()
{
    m_IsActive = false;
    m_Duration = 0.0f;
    m_Current = 0.0f;
    m_Expired = false;
    m_OnExpiredEvent.Clear();
}

void ksTimer::Tick(float i_Step)
{
    if (!m_IsActive || m_Expired)
        return;
    m_Current = std::max(m_Current - std::max(i_Step, 0.0f), 0.0f);
    if (m_Current > std::numeric_limits<float>::denorm_min())
        return;
    // Expired before the handlers run, so a handler sees it so and may re-arm it.
    m_Expired = true;
    m_OnExpiredEvent.Raise();
}
