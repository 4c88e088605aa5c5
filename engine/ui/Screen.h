#pragma once
#include "engine/core/Math.h"

// Screen sleep time-outs: keep the screen on, or follow the system's setting.
namespace SleepTimeout
{
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}

// The screen the interface is laid out on: its size in pixels and the platform's safe area
// (the part not covered by cut-outs and rounded corners). The window or a test sets them.
class Screen
{
public:
    static int width() { return s_Width; }
    static int height() { return s_Height; }
    static Rect safeArea() { return s_SafeArea; }
    // Setting the size resets the safe area to the whole screen.
    static void SetSize(int i_Width, int i_Height)
    {
        s_Width = i_Width;
        s_Height = i_Height;
        s_SafeArea = {0, 0, static_cast<float>(i_Width), static_cast<float>(i_Height)};
    }
    static void SetSafeArea(Rect i_Area) { s_SafeArea = i_Area; }
    static Rect rect() { return {0, 0, static_cast<float>(s_Width), static_cast<float>(s_Height)}; }
    static bool fullScreen() { return s_FullScreen; }
    static void SetFullScreen(bool i_FullScreen) { s_FullScreen = i_FullScreen; }
    static int sleepTimeout() { return s_SleepTimeout; }
    static void SetSleepTimeout(int i_Timeout) { s_SleepTimeout = i_Timeout; }

private:
    static inline int s_Width = 1920;
    static inline int s_Height = 1080;
    static inline Rect s_SafeArea{0, 0, 1920, 1080};
    static inline bool s_FullScreen = true;
    static inline int s_SleepTimeout = SleepTimeout::SystemSetting;
};
