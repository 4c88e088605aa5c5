/*
 * Splits times into minutes and seconds and compares them by whole second, with SaturatingToInt32
 * making each conversion to an integer.
 */
#include "game/core/types/TimeUtils.h"

#include "base/NumberCast.h"

#include <cmath>
#include <limits>

namespace
{
std::string Part(int32_t i_Value, bool i_ForceZero)
{
    std::string text = std::to_string(i_Value);
    return i_ForceZero && i_Value <= 9 ? "0" + text : text;
}
}

std::string TimeUtils::TimeToString(double i_Seconds, bool i_ForceZeroInMinutes, bool i_ForceZeroInSeconds)
{
    // For example, 65.9 becomes 65, which gives 1 minute and 5 seconds: "1:05" with the seconds
    // switch on, "1:5" with it off.
    const int32_t total = SaturatingToInt32(i_Seconds);
    return Part(total / 60, i_ForceZeroInMinutes) + ":" + Part(total % 60, i_ForceZeroInSeconds);
}

std::string TimeUtils::TimeToString(float i_Seconds, bool i_ForceZeroInMinutes, bool i_ForceZeroInSeconds)
{
    return TimeToString(static_cast<double>(i_Seconds), i_ForceZeroInMinutes, i_ForceZeroInSeconds);
}

double TimeUtils::RoundTime(double i_Seconds) { return SaturatingToInt32(i_Seconds); }

int32_t TimeUtils::GetRoundedSecond(float i_Seconds)
{
    // rint follows the default rounding mode, to nearest with ties to even.
    return SaturatingToInt32(std::rint(static_cast<double>(i_Seconds)));
}

// 1.4 and 1.6 round to 1 and 2, so they differ; 1.6 and 2.4 both round to 2.
bool TimeUtils::CheckSeconds(float i_A, float i_B) { return GetRoundedSecond(i_A) != GetRoundedSecond(i_B); }
