#pragma once
#include <cstdint>
#include <limits>

// Float to int32 without undefined behaviour: truncates toward zero, NaN gives 0 and values
// beyond the range saturate at its ends.
constexpr int32_t SaturatingToInt32(double i_Value)
{
    if (i_Value != i_Value)
        return 0;
    if (i_Value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (i_Value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(i_Value);
}
