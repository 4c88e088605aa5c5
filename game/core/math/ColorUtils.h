#pragma once
#include "engine/core/Math.h"

#include <string>
#include <string_view>

// Colours as six upper-case hexadecimal digits RRGGBB. Shot scoring compares these texts, so
// the byte conversion is exact: channel * 255 in single precision, truncated, low 8 bits.
class ColorUtils
{
public:
    // True when every channel differs by at most its threshold (limited to [0, 1]).
    static bool ApproximatelyEqual(const Color& i_C1, const Color& i_C2, float i_RedThreshold, float i_GreenThreshold,
                                   float i_BlueThreshold, float i_AlphaThreshold);
    static std::string ColorToHex(const Color& i_Color, bool i_HashSign);
    // A channel switched off is written "00"; alpha is never written.
    static std::string ColorToHex(const Color& i_Color, bool i_HashSign, bool i_Red, bool i_Green, bool i_Blue);
    // Opaque white for an empty text; otherwise RRGGBB after an optional "#", alpha 1, any
    // characters after the sixth ignored. Throws FormatError for a short or non-hex text.
    static Color HexToColor(std::string_view i_Text);
};
