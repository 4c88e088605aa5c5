/*
 * Turns bytes into hexadecimal text and back, high digit first, with one digit table for each
 * case.
 */
#include "base/Hex.h"

namespace Hex
{
namespace
{
constexpr char kLower[] = "0123456789abcdef";
constexpr char kUpper[] = "0123456789ABCDEF";
}

void AppendByte(std::string& o_Text, unsigned char i_Byte, Case i_Case)
{
    const char* digits = i_Case == Case::Upper ? kUpper : kLower;
    // The unsigned byte keeps both indexes within 0 to 15: 0xAF picks entries 10 and 15, "af" in
    // lower case.
    o_Text += digits[i_Byte >> 4];
    o_Text += digits[i_Byte & 0x0F];
}

std::string Encode(const void* i_Data, size_t i_Size, Case i_Case)
{
    const auto* bytes = static_cast<const unsigned char*>(i_Data);
    std::string text;
    text.reserve(i_Size * 2);
    for (size_t i = 0; i < i_Size; ++i)
        AppendByte(text, bytes[i], i_Case);
    return text;
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view i_Text)
{
    if (i_Text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(i_Text.size() / 2);
    for (size_t i = 0; i < i_Text.size(); i += 2)
    {
        const int high = DigitValue(i_Text[i]);
        const int low = DigitValue(i_Text[i + 1]);
        // Tested before the sum, since a -1 would mix into a plausible byte; one bad digit
        // discards everything decoded so far.
        if (high < 0 || low < 0)
            return std::nullopt;
        // "7f" gives 7 * 16 + 15 = 127.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}
}
