#pragma once
#include "engine/time/Clock.h"

#include <functional>

// The frame loop's clock: how much game time each frame advances, and how long the loop
// waits so that frames come at the rate asked for.
//
// Paced (the game's own run, window or not): each frame's delta is the real time measured
// since the previous frame, so the game runs at the same speed at 20 frames a second as at
// 144; after a stall (a debugger, a slow disk, a suspended laptop) the delta is clamped so
// that one frame does not jump the game a long way. Before measuring, the loop sleeps away
// what is left of the frame's interval.
//
// Unpaced (tools and tests that want speed): no sleeping, and each frame advances one
// interval of game time whatever real time passed.
class FrameTimer
{
public:
    // The longest frame the game sees, as engines clamp their frame time after a stall.
    static constexpr double kMaxDelta = 1.0 / 3.0;
    // The rate a run without a target frame rate and without a display to sync with keeps.
    static constexpr int kDefaultRate = 60;

    using Sleep = std::function<void(double i_Seconds)>;

    // Reads real time from i_Clock; i_Sleep waits (a thread sleep by default).
    explicit FrameTimer(const IClock& i_Clock, bool i_Paced = true, Sleep i_Sleep = {});

    // The shortest time between two frames for the rate asked for: with vertical sync on
    // (i_VSyncCount refreshes a frame) the display's rate sets it and the target frame rate is
    // not used; otherwise the target frame rate (none when 0 or less and there is a display).
    // The window's present waits for the display when the driver syncs, so the interval here
    // is a floor a little under the refresh, for drivers that do not wait.
    static double IntervalFor(int i_VSyncCount, int i_TargetFrameRate, int i_RefreshRate, bool i_HasDisplay);

    // Waits out the rest of the frame's interval, then returns the game time the next frame
    // advances.
    float NextDelta(double i_Interval);

    bool paced() const { return m_Paced; }

private:
    const IClock& m_Clock;
    bool m_Paced;
    Sleep m_Sleep;
    bool m_Started = false;
    double m_Last = 0.0;     // real time the previous frame began
    double m_Deadline = 0.0; // real time the next frame may begin
};
