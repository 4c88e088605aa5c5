/*
 * Converts between UTF-8 bytes, code points and UTF-16. DecodeAt is the one reader of UTF-8:
 * validation, length counting and the prefix cuts walk the text by adding the length it returns,
 * which is at least 1 even for ill-formed input, so those loops always end. Append is the writer,
 * and the UTF-16 conversion joins surrogate pairs before handing it each code point.
 */
#include "base/Unicode.h"

namespace Utf8
{
namespace
{
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}

Decoded DecodeAt(std::string_view i_Text, size_t i_Pos)
{
    const auto b0 = static_cast<unsigned char>(i_Text[i_Pos]);
    if (b0 < 0x80)
        return {b0, 1, true};
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    char32_t value = 0;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to the last
    // branch, as stray continuation bytes do, and read as one invalid byte.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2, value = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
    {
        length = 3, value = b0 & 0x0F;
        if (b0 == 0xE0)
            low = 0xA0; // no overlong forms
        else if (b0 == 0xED)
            high = 0x9F; // no surrogates
    }
    else if (b0 >= 0xF0 && b0 <= 0xF4)
    {
        length = 4, value = b0 & 0x07;
        if (b0 == 0xF0)
            low = 0x90;
        else if (b0 == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    }
    else
        return {};
    for (size_t k = 1; k < length; ++k)
    {
        // On failure the length covers just the k bytes accepted so far, so the offending byte is
        // decoded afresh: in E2 82 41 the first two bytes give one U+FFFD and the 'A' survives.
        if (i_Pos + k >= i_Text.size())
            return {kReplacement, k, false};
        const auto b = static_cast<unsigned char>(i_Text[i_Pos + k]);
        if (k == 1 ? (b < low || b > high) : !IsContinuation(b))
            return {kReplacement, k, false};
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    return {value, length, true};
}

bool IsValid(std::string_view i_Text)
{
    for (size_t i = 0; i < i_Text.size();)
    {
        // The flag decides, not the code point, since a well-formed U+FFFD in the text is valid.
        const Decoded d = DecodeAt(i_Text, i);
        if (!d.valid)
            return false;
        i += d.length;
    }
    return true;
}

void Append(std::string& o_Text, char32_t i_CodePoint)
{
    if (i_CodePoint > 0x10FFFF || (i_CodePoint >= 0xD800 && i_CodePoint <= 0xDFFF))
        i_CodePoint = kReplacement;
    if (i_CodePoint < 0x80)
        o_Text += static_cast<char>(i_CodePoint);
    else if (i_CodePoint < 0x800)
    {
        o_Text += static_cast<char>(0xC0 | (i_CodePoint >> 6));
        o_Text += static_cast<char>(0x80 | (i_CodePoint & 0x3F));
    }
    else if (i_CodePoint < 0x10000)
    {
        o_Text += static_cast<char>(0xE0 | (i_CodePoint >> 12));
        o_Text += static_cast<char>(0x80 | ((i_CodePoint >> 6) & 0x3F));
        o_Text += static_cast<char>(0x80 | (i_CodePoint & 0x3F));
    }
    else
    {
        o_Text += static_cast<char>(0xF0 | (i_CodePoint >> 18));
        o_Text += static_cast<char>(0x80 | ((i_CodePoint >> 12) & 0x3F));
        o_Text += static_cast<char>(0x80 | ((i_CodePoint >> 6) & 0x3F));
        o_Text += static_cast<char>(0x80 | (i_CodePoint & 0x3F));
    }
}

size_t Utf16Length(std::string_view i_Text)
{
    size_t units = 0;
    for (size_t i = 0; i < i_Text.size();)
    {
        const Decoded d = DecodeAt(i_Text, i);
        units += d.codePoint >= 0x10000 ? 2 : 1;
        i += d.length;
    }
    return units;
}

std::string_view PrefixByUtf16Units(std::string_view i_Text, size_t i_Units)
{
    size_t units = 0;
    size_t i = 0;
    while (i < i_Text.size())
    {
        const Decoded d = DecodeAt(i_Text, i);
        const size_t width = d.codePoint >= 0x10000 ? 2 : 1;
        // Stops at the first character that does not fit: with 2 units, "a" followed by U+1F600
        // gives "a", because 1 + 2 exceeds 2.
        if (units + width > i_Units)
            break;
        units += width;
        i += d.length;
    }
    return i_Text.substr(0, i);
}

std::string_view PrefixByBytes(std::string_view i_Text, size_t i_Bytes)
{
    if (i_Text.size() <= i_Bytes)
        return i_Text;
    size_t i = 0;
    while (i < i_Text.size())
    {
        const Decoded d = DecodeAt(i_Text, i);
        // An ill-formed part is kept or dropped whole as well, by its decoded length.
        if (i + d.length > i_Bytes)
            break;
        i += d.length;
    }
    return i_Text.substr(0, i);
}
}

void Utf16::AppendAsUtf8(std::string& o_Text, std::string_view i_Bytes, bool i_BigEndian)
{
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(i_Bytes[i]);
        const auto b = static_cast<unsigned char>(i_Bytes[i + 1]);
        return i_BigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    for (size_t i = 0; i + 1 < i_Bytes.size(); i += 2)
    {
        char32_t u = unit(i);
        // A high surrogate needs both bytes of the next unit, hence i + 3; without them it stays
        // unpaired.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < i_Bytes.size())
        {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                // Ten bits from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                // Steps over the low half; when no pair forms, the next unit is read on its own.
                i += 2;
            }
        }
        Utf8::Append(o_Text, u);
    }
}
