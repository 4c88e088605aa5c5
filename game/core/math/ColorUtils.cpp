/*
 * Compares colours channel by channel and converts them to and from hexadecimal text. Writing goes
 * through ChannelByte for each enabled channel; reading strips an optional prefix, checks the
 * length and hands three fixed pairs to ParsePair, which throws on bad input. No state is shared,
 * and the two directions treat alpha differently: writing drops it, reading sets it to 1.
 */
#include "game/core/math/ColorUtils.h"

#include "base/Hex.h"
#include "base/NumberCast.h"
#include "game/core/types/FormatError.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
bool WithinThreshold(float i_A, float i_B, float i_Threshold)
{
    // Even the largest limit of 1 rejects channels further apart, such as 0 and 2. A NaN channel
    // never matches, because the comparison is then false.
    const float limit = i_Threshold < 0.0f ? 0.0f : (i_Threshold > 1.0f ? 1.0f : i_Threshold);
    return std::fabs(i_A - i_B) <= limit;
}

// The channel's byte: value * 255 truncated to a 32-bit integer, then its low 8 bits.
uint8_t ChannelByte(float i_Channel)
{
    // Out-of-range channels wrap instead of clamping: 0.5 gives 127.5, then 127 (7F), while 2.0
    // gives 510, whose low byte is 254 (FE).
    const int64_t whole = SaturatingToInt32(static_cast<double>(i_Channel * 255.0f));
    return static_cast<uint8_t>(static_cast<uint64_t>(whole) & 0xFFu);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// One two-character pair as a hexadecimal byte; white space around the digits is allowed.
uint8_t ParsePair(std::string_view i_Pair)
{
    while (!i_Pair.empty() && IsSpace(i_Pair.front()))
        i_Pair.remove_prefix(1);
    while (!i_Pair.empty() && IsSpace(i_Pair.back()))
        i_Pair.remove_suffix(1);
    if (i_Pair.empty())
        throw FormatError("colour text has an empty channel");
    int value = 0;
    for (char c : i_Pair)
    {
        const int digit = Hex::DigitValue(c);
        if (digit < 0)
            throw FormatError("colour text is not hexadecimal");
        // Callers pass two characters, so the value stays within 255: "A7" gives 10 * 16 + 7 =
        // 167, and " F" gives 15.
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}
}

bool ColorUtils::ApproximatelyEqual(const Color& i_C1, const Color& i_C2, float i_RedThreshold, float i_GreenThreshold,
                                    float i_BlueThreshold, float i_AlphaThreshold)
{
    return WithinThreshold(i_C1.r, i_C2.r, i_RedThreshold) && WithinThreshold(i_C1.g, i_C2.g, i_GreenThreshold) &&
           WithinThreshold(i_C1.b, i_C2.b, i_BlueThreshold) && WithinThreshold(i_C1.a, i_C2.a, i_AlphaThreshold);
}

std::string ColorUtils::ColorToHex(const Color& i_Color, bool i_HashSign)
{
    return ColorToHex(i_Color, i_HashSign, true, true, true);
}

std::string ColorUtils::ColorToHex(const Color& i_Color, bool i_HashSign, bool i_Red, bool i_Green, bool i_Blue)
{
    std::string text;
    text.reserve(7);
    if (i_HashSign)
        text += '#';
    Hex::AppendByte(text, i_Red ? ChannelByte(i_Color.r) : 0, Hex::Case::Upper);
    Hex::AppendByte(text, i_Green ? ChannelByte(i_Color.g) : 0, Hex::Case::Upper);
    Hex::AppendByte(text, i_Blue ? ChannelByte(i_Color.b) : 0, Hex::Case::Upper);
    return text;
}

Color ColorUtils::HexToColor(std::string_view i_Text)
{
    // Must come before front(), which is undefined on an empty view. A lone "#" is not empty here
    // and fails the length check instead.
    if (i_Text.empty())
        return Color::white();
    if (i_Text.front() == '#')
        i_Text.remove_prefix(1);
    // Measured after the prefix is removed, so the three substr calls below each get a full pair.
    if (i_Text.size() < 6)
        throw FormatError("colour text is shorter than RRGGBB");
    const uint8_t r = ParsePair(i_Text.substr(0, 2));
    const uint8_t g = ParsePair(i_Text.substr(2, 2));
    const uint8_t b = ParsePair(i_Text.substr(4, 2));
    // "FF8000" becomes red 1, green 128 / 255 (about 0.502) and blue 0.
    return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}
