#pragma once
#include "engine/core/Event.h"
#include "game/core/runtime/Singleton.h"

#include <cstdint>

using ApplicationPausedCallback = Event<>;
// The argument is the number of seconds the application was away.
using ApplicationUnpausedCallback = Event<float>;

// Follows the application going to the background and back: game time stands still while it
// is away, and subscribers learn of the departure and, on return, of the seconds away
// (measured on the wall-clock UTC, so a device clock change while away shows in them).
// Notifications are ignored until Initialize.
class ApplicationPauseManager : public Singleton<ApplicationPauseManager>
{
public:
    void Initialize() { m_Initialized = true; }
    bool initialized() const { return m_Initialized; }
    bool isApplicationPaused() const { return m_IsApplicationPaused; }

    ApplicationPausedCallback& onApplicationPausedEvent() { return m_OnApplicationPausedEvent; }
    ApplicationUnpausedCallback& onApplicationUnpausedEvent() { return m_OnApplicationUnpausedEvent; }

    // Drops every subscriber of both events.
    void Restart();
    void RaiseApplicationPausedEvent();
    void RaiseApplicationUnpausedEvent(float i_Seconds);

    KS_TWIN(Initialize)
    KS_TWIN(initialized)
    KS_TWIN(isApplicationPaused)
    KS_TWIN(onApplicationPausedEvent)
    KS_TWIN(onApplicationUnpausedEvent)
    KS_TWIN(Restart)
    KS_TWIN(RaiseApplicationPausedEvent)
    KS_TWIN(RaiseApplicationUnpausedEvent)

protected:
    void OnApplicationPause(bool i_Paused) override;

private:
    bool m_Initialized = false;
    bool m_IsApplicationPaused = false;
    // UTC ticks of the last departure.
    int64_t m_PausedTick = 0;
    // Time scale in force at the last departure; 0 when none is recorded.
    float m_PausedTimeScale = 0.0f;
    ApplicationPausedCallback m_OnApplicationPausedEvent;
    ApplicationUnpausedCallback m_OnApplicationUnpausedEvent;
};
