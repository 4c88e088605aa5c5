#include "game/gamedata/timers/ksTimers.h"

#include "engine/core/Engine.h"
#include "game/core/runtime/ApplicationPauseManager.h"

void ksTimers::Initialize()
{
    if (m_Initialized)
        return;
    m_Timers.clear();
    m_Initialized = true;
}

bool ksTimers::AddTimer(std::shared_ptr<ksTimer> i_Timer)
{
    if (!i_Timer || !m_Initialized || GetTimer(i_Timer->id()))
        return false;
    m_Timers.push_back(std::move(i_Timer));
    return true;
}

std::shared_ptr<ksTimer> ksTimers::GetTimer(std::string_view i_Id) const
{
    if (!m_Initialized)
        return nullptr;
    for (const auto& timer : m_Timers)
        if (timer->id() == i_Id)
            return timer;
    return nullptr;
}

std::shared_ptr<ksTimer> ksTimers::GetTimerAt(int i_Index) const
{
    return i_Index >= 0 && i_Index < timerCount() ? m_Timers[static_cast<size_t>(i_Index)] : nullptr;
}

void ksTimers::Clear()
{
    if (!m_Initialized)
        return;
    // Moved out first: a timer's clear cannot reach the list while it is being emptied.
    std::vector<std::shared_ptr<ksTimer>> timers = std::move(m_Timers);
    m_Timers.clear();
    for (const auto& timer : timers)
        timer->Clear();
}

void ksTimers::TickAll(float i_Step)
{
    if (!m_Initialized)
        return;
    // By position, reading the length at every step: a timer added by an expiry handler is
    // ticked later in this pass, and a handler that empties the registry ends it.
    for (size_t i = 0; i < m_Timers.size(); ++i)
    {
        const std::shared_ptr<ksTimer> timer = m_Timers[i];
        timer->Tick(i_Step);
    }
}

void ksTimers::Update()
{
    if (m_Initialized && !ApplicationPauseManager::isApplicationPausedMain())
        TickAll(Engine::Get().deltaTime());
}

void ksTimers::OnEnable()
{
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        pause->onApplicationPausedEvent().Subscribe(this, &ksTimers::OnApplicationPaused);
        pause->onApplicationUnpausedEvent().Subscribe(this, &ksTimers::OnApplicationUnpaused);
    }
}

void ksTimers::OnDisable()
{
    if (ApplicationPauseManager* pause = ApplicationPauseManager::ExistingInstance())
    {
        pause->onApplicationPausedEvent().Unsubscribe(this, &ksTimers::OnApplicationPaused);
        pause->onApplicationUnpausedEvent().Unsubscribe(this, &ksTimers::OnApplicationUnpaused);
    }
}

void ksTimers::OnApplicationUnpaused(float i_SecondsAway)
{
    TickAll(i_SecondsAway);
}
