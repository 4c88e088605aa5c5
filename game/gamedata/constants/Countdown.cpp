/*
 * Turns a number of seconds into a short localized text. The overloads form a chain: float is
 * rounded and clamped to int32_t, whole seconds are split into units, and the last one joins the
 * parts.
 */
#include "game/gamedata/constants/Countdown.h"

#include "game/core/text/TextManager.h"

#include <cmath>
#include <limits>

namespace Kestrune
{
std::string Countdown::BuildString(float i_Seconds)
{
    // nearbyint rounds halves to even in the default rounding mode; out-of-range and NaN clamp.
    const double rounded = std::isnan(i_Seconds) ? 0.0 : std::nearbyint(static_cast<double>(i_Seconds));
    // A double holds this limit exactly, so after clamping the cast cannot overflow.
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return BuildString(static_cast<int32_t>(rounded > kMax ? kMax : (rounded < 0.0 ? 0.0 : rounded)));
}

std::string Countdown::BuildString(int32_t i_Seconds)
{
    const int32_t seconds = i_Seconds < 0 ? 0 : i_Seconds;
    // Each remainder drops the larger units: 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds.
    return BuildString(seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60, seconds % 60);
}

std::string Countdown::BuildString(int32_t i_Days, int32_t i_Hours, int32_t i_Minutes, int32_t i_Seconds)
{
    std::string text;
    const auto append = [&text](int32_t i_Value, const std::string& i_Label) {
        // Zero parts vanish even in the middle: 3605 seconds show only hours and seconds.
        if (i_Value <= 0)
            return;
        if (!text.empty())
            text += ' ';
        text += std::to_string(i_Value) + TextManager::GetLocalizedTextMain(i_Label);
    };
    append(i_Days, s_TextId_Day);
    append(i_Hours, s_TextId_Hour);
    append(i_Minutes, s_TextId_Minute);
    append(i_Seconds, s_TextId_Second);
    return text;
}
}
