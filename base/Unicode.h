#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 helpers. Decoding is strict (RFC 3629): overlong forms, surrogates, code
// points past U+10FFFF, stray continuation bytes and cut sequences are ill-formed; each
// maximal ill-formed part reads as one U+FFFD, as the Unicode standard recommends.
namespace Utf8
{
inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded
{
    char32_t codePoint = kReplacement;
    size_t length = 1; // bytes read, at least 1
    bool valid = false;
};
// The character starting at i_Text[i_Pos] (i_Pos < size).
Decoded DecodeAt(std::string_view i_Text, size_t i_Pos);
bool IsValid(std::string_view i_Text);

// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
void Append(std::string& o_Text, char32_t i_CodePoint);

// Length in UTF-16 code units (two for a character beyond the BMP, one for each U+FFFD read).
size_t Utf16Length(std::string_view i_Text);
// The longest prefix of at most i_Units UTF-16 code units that never splits a character.
std::string_view PrefixByUtf16Units(std::string_view i_Text, size_t i_Units);
// The longest prefix of at most i_Bytes bytes that never splits a well-formed character.
std::string_view PrefixByBytes(std::string_view i_Text, size_t i_Bytes);
}

namespace Utf16
{
// Appends UTF-16 bytes (little- or big-endian, no byte-order mark) as UTF-8. Unpaired
// surrogates become U+FFFD; an odd last byte is dropped.
void AppendAsUtf8(std::string& o_Text, std::string_view i_Bytes, bool i_BigEndian);
}
