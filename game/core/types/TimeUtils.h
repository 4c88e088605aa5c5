#pragma once
#include <cstdint>
#include <string>

// Minute-and-second texts and whole-second tests of times in seconds.
class TimeUtils
{
public:
    // "m:s" from the time truncated to whole seconds (no hour field: 3725 s gives "62:5");
    // each switch puts a "0" in front of a part of one digit.
    static std::string TimeToString(double i_Seconds, bool i_ForceZeroInMinutes, bool i_ForceZeroInSeconds);
    static std::string TimeToString(float i_Seconds, bool i_ForceZeroInMinutes, bool i_ForceZeroInSeconds);
    // Truncated towards zero to a whole number.
    static double RoundTime(double i_Seconds);
    // Nearest whole second, ties to even.
    static int32_t GetRoundedSecond(float i_Seconds);
    // True when the two times round to different whole seconds.
    static bool CheckSeconds(float i_A, float i_B);
};
