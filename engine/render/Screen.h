#pragma once

// The screen (or window) the game draws on: size in pixels, full-screen flag and the sleep
// time-out. Plain state that the platform layer and tests set; each engine run starts at
// 1920 by 1080, full screen, following the system's sleep setting.
namespace SleepTimeout
{
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}

class Screen
{
public:
    static int width();
    static int height();
    static bool fullScreen();
    static void SetResolution(int i_Width, int i_Height, bool i_FullScreen);
    static int sleepTimeout();
    static void SetSleepTimeout(int i_Timeout);
};
