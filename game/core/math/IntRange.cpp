#include "game/core/math/IntRange.h"

#include <cmath>

int32_t IntRange::GetValueAt(float i_Percentage) const
{
    const float p = i_Percentage < 0.0f ? 0.0f : (i_Percentage > 1.0f ? 1.0f : i_Percentage);
    const float value = p * static_cast<float>(static_cast<int64_t>(m_Max) - m_Min) + static_cast<float>(m_Min);
    // Truncation towards zero; a value outside int32 can only come from the ends, which the clamp below restores.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated < static_cast<double>(m_Min))
        return m_Min;
    if (truncated >= static_cast<double>(m_Max))
        return m_Max;
    return static_cast<int32_t>(truncated);
}
