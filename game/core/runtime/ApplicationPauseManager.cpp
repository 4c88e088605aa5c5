#include "game/core/runtime/ApplicationPauseManager.h"

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"

void ApplicationPauseManager::Restart()
{
    m_OnApplicationPausedEvent.Clear();
    m_OnApplicationUnpausedEvent.Clear();
}

void ApplicationPauseManager::RaiseApplicationPausedEvent()
{
    if (!m_OnApplicationPausedEvent.empty())
        m_OnApplicationPausedEvent.Raise();
}

void ApplicationPauseManager::RaiseApplicationUnpausedEvent(float i_Seconds)
{
    if (!m_OnApplicationUnpausedEvent.empty())
        m_OnApplicationUnpausedEvent.Raise(i_Seconds);
}

void ApplicationPauseManager::OnApplicationPause(bool i_Paused)
{
    if (!m_Initialized)
        return;
    const bool wasAway = m_IsApplicationPaused;
    m_IsApplicationPaused = i_Paused;
    const int64_t now = Clock::UtcNow().ticks;
    Engine& engine = Engine::Get();
    if (i_Paused)
    {
        // A repeated departure keeps the first one's record; taking the frozen scale of 0
        // as the one to restore would leave the game stopped after the return.
        if (!wasAway)
        {
            m_PausedTick = now;
            m_PausedTimeScale = engine.timeScale();
            engine.SetTimeScale(0.0f);
        }
        RaiseApplicationPausedEvent();
        return;
    }
    // A return without a recorded departure leaves the scale in force and reports no time
    // away, instead of freezing the game or counting from an old or empty record.
    float seconds = 0.0f;
    if (wasAway)
    {
        engine.SetTimeScale(m_PausedTimeScale);
        seconds = static_cast<float>(static_cast<double>(now - m_PausedTick) / DateTime::kTicksPerSecond);
    }
    m_PausedTimeScale = 0.0f;
    RaiseApplicationUnpausedEvent(seconds);
}
