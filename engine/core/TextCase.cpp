#include "engine/core/TextCase.h"

namespace TextCase
{
namespace
{
char32_t Upper(char32_t c)
{
    if (c == 0x131) // dotless i: its capital is the plain I
        return U'I';
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 1 && c != 0x131) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 0 ? c - 1 : c;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 32;
    if (c >= 0x430 && c <= 0x44F)
        return c - 32;
    if (c >= 0x450 && c <= 0x45F)
        return c - 80;
    return c;
}

char32_t Lower(char32_t c)
{
    if (c == 0x130) // capital I with dot: its small letter is the plain i
        return U'i';
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c == 0x178)
        return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c % 2 == 0 && c != 0x130) ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

void Append(std::string& o_Text, char32_t c)
{
    if (c < 0x80)
        o_Text += static_cast<char>(c);
    else if (c < 0x800)
    {
        o_Text += static_cast<char>(0xC0 | (c >> 6));
        o_Text += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        o_Text += static_cast<char>(0xE0 | (c >> 12));
        o_Text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        o_Text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <typename Map>
std::string Convert(std::string_view i_Text, Map i_Map)
{
    std::string out;
    out.reserve(i_Text.size());
    size_t i = 0;
    while (i < i_Text.size())
    {
        const auto b0 = static_cast<unsigned char>(i_Text[i]);
        if (b0 < 0x80)
        {
            Append(out, i_Map(b0));
            ++i;
            continue;
        }
        // Only two-byte sequences hold the letters mapped here; everything else is copied.
        if ((b0 & 0xE0) == 0xC0 && i + 1 < i_Text.size())
        {
            const auto b1 = static_cast<unsigned char>(i_Text[i + 1]);
            if ((b1 & 0xC0) == 0x80)
            {
                const char32_t c = (char32_t(b0 & 0x1F) << 6) | char32_t(b1 & 0x3F);
                if (c >= 0x80)
                {
                    // A mapping may change the byte length ("ı" to "I", "İ" to "i").
                    Append(out, i_Map(c));
                    i += 2;
                    continue;
                }
            }
        }
        out += i_Text[i++];
    }
    return out;
}
}

std::string ToUpperInvariant(std::string_view i_Text) { return Convert(i_Text, Upper); }
std::string ToLowerInvariant(std::string_view i_Text) { return Convert(i_Text, Lower); }
}
