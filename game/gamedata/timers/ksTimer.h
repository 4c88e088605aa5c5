#pragma once
#include "engine/core/Event.h"

#include <string>

// A named countdown of the meta-game (free coins, ad cool-downs). It counts down only while
// active and until it expires; an expired timer waits to be re-armed with Reset.
class ksTimer
{
public:
    using ExpiredEvent = Event<>;

    // A negative duration counts as 0.
    ksTimer(std::string i_Id, float i_Duration, bool i_IsActive);

    const std::string& id() const { return m_Id; }
    bool isActive() const { return m_IsActive; }
    void SetIsActive(bool i_IsActive) { m_IsActive = i_IsActive; }
    float duration() const { return m_Duration; } // seconds
    float current() const { return m_Current; }   // seconds remaining
    bool isExpired() const { return m_Expired; }
    ExpiredEvent& onExpiredEvent() { return m_OnExpiredEvent; }

    // Not expired, with the full (new) duration remaining; the active flag is left alone.
    void Reset(float i_Duration);
    void Reset() { Reset(m_Duration); }
    // Inactive, 0 s, not expired, no handlers.
    void Clear();
    // Counts down by the seconds given. A negative step (the device clock set back while the
    // game was away) counts as 0 rather than lengthening the wait.
    void Tick(float i_Step);

private:
    std::string m_Id;
    bool m_IsActive = false;
    float m_Duration = 0.0f;
    float m_Current = 0.0f;
    bool m_Expired = false;
    ExpiredEvent m_OnExpiredEvent;
};
