#pragma once
#include "engine/time/DateTime.h"

// The device's clocks: UTC date and time, the local time zone and a monotonic real-time
// counter. The engine reads them through one interface that tests replace.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Local time minus UTC, in minutes.
    virtual int LocalOffsetMinutes() const = 0;
    // Seconds of a monotonic counter.
    virtual double RealtimeSeconds() const = 0;
    // Called by the engine once per frame with the frame's unscaled delta.
    virtual void OnFrame(double /*i_UnscaledDelta*/) {}
};

class SystemClock final : public IClock
{
public:
    DateTime UtcNow() const override;
    int LocalOffsetMinutes() const override;
    double RealtimeSeconds() const override;
};

// A clock that tests set. By default it moves forward with the frames the engine steps, so
// frame-driven tests see UTC and real time advance with game time.
class ManualClock final : public IClock
{
public:
    explicit ManualClock(DateTime i_Start = DateTime::FromCivil(2026, 1, 1)) : m_Utc(i_Start) {}

    DateTime UtcNow() const override { return m_Utc; }
    int LocalOffsetMinutes() const override { return m_OffsetMinutes; }
    double RealtimeSeconds() const override { return m_Realtime; }
    void OnFrame(double i_UnscaledDelta) override
    {
        if (m_FollowFrames)
            Advance(i_UnscaledDelta);
    }

    void SetUtcNow(DateTime i_Utc) { m_Utc = i_Utc; }
    void SetLocalOffsetMinutes(int i_Minutes) { m_OffsetMinutes = i_Minutes; }
    // Moves UTC and real time forward together.
    void Advance(double i_Seconds)
    {
        m_Utc = m_Utc.AddSeconds(i_Seconds);
        m_Realtime += i_Seconds;
    }
    // Moves only the UTC clock (the user changed the device's date).
    void ShiftUtc(double i_Seconds) { m_Utc = m_Utc.AddSeconds(i_Seconds); }
    void SetFollowFrames(bool i_Follow) { m_FollowFrames = i_Follow; }

private:
    DateTime m_Utc;
    int m_OffsetMinutes = 0;
    double m_Realtime = 0.0;
    bool m_FollowFrames = true;
};

// The current engine's clock (the system clock when no engine runs).
namespace Clock
{
const IClock& Current();
DateTime UtcNow();
DateTime LocalNow();
double RealtimeSeconds();
}
