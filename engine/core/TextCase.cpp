#include "engine/core/TextCase.h"

#include "base/Unicode.h"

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

template <typename Map>
std::string Convert(std::string_view i_Text, Map i_Map)
{
    std::string out;
    out.reserve(i_Text.size());
    for (size_t i = 0; i < i_Text.size();)
    {
        const Utf8::Decoded d = Utf8::DecodeAt(i_Text, i);
        // Only one- and two-byte characters hold the letters mapped here; everything else,
        // ill-formed bytes too, is copied as it is.
        if (d.valid && d.length == 1)
            out += static_cast<char>(i_Map(d.codePoint));
        else if (d.valid && d.length == 2)
        {
            // A mapping may change the byte length ("ı" to "I", "İ" to "i").
            Utf8::Append(out, i_Map(d.codePoint));
        }
        else
            out.append(i_Text.substr(i, d.length));
        i += d.length;
    }
    return out;
}
}

std::string ToUpperInvariant(std::string_view i_Text) { return Convert(i_Text, Upper); }
std::string ToLowerInvariant(std::string_view i_Text) { return Convert(i_Text, Lower); }
}
