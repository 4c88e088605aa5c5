/*
 * Fixes how UTF-8 is decoded, validated, encoded, measured and cut, and how UTF-16 bytes become
 * UTF-8. Decoding is tested through a helper that walks a text by the length each step reports, so
 * a wrong length shows up as wrong code points. Ill-formed input is expected to yield U+FFFD
 * instead of an error, and the cutting functions must keep characters whole.
 */
#include "base/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The code points read from a text, U+FFFD for each ill-formed part.
std::vector<char32_t> CodePoints(std::string_view i_Text)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < i_Text.size();)
    {
        // The walk relies on a length of at least 1 even for an ill-formed part; a length of 0
        // would loop forever.
        const Utf8::Decoded d = Utf8::DecodeAt(i_Text, i);
        out.push_back(d.codePoint);
        i += d.length;
    }
    return out;
}
}

TEST(Utf8, DecodesWellFormedCharactersOfEveryLength)
{
    EXPECT_EQ(CodePoints("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::vector<char32_t>{'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(CodePoints("\xF4\x8F\xBF\xBF\xEF\xBF\xBD"), (std::vector<char32_t>{0x10FFFF, 0xFFFD}));
    EXPECT_TRUE(Utf8::IsValid(""));
    EXPECT_TRUE(Utf8::IsValid("caf\xC3\xA9 \xF0\x9F\x98\x80"));
    const Utf8::Decoded euro = Utf8::DecodeAt("\xE2\x82\xAC", 0);
    EXPECT_TRUE(euro.valid);
    EXPECT_EQ(euro.length, 3u);
}

TEST(Utf8, ReadsEachIllFormedPartAsOneReplacement)
{
    const char32_t R = Utf8::kReplacement;
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<char32_t> expected;
    };
    // A lead byte and the continuations that may follow it merge into one replacement, so the cut
    // E2 82 gives a single one. In E0 80 AF the 80 is not allowed after E0, so the lead stands
    // alone and the two stray bytes follow, which makes three.
    const Case cases[] = {
        {"byte 0xFF", "a\xFF" "b", {'a', R, 'b'}},
        {"stray continuation", "\x80\xBF", {R, R}},
        {"overlong two-byte", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"overlong four-byte", "\xF0\x80\x80\xAF", {R, R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"lead 0xF5", "\xF5\x80", {R, R}},
        {"cut three-byte at the end", "\xE2\x82", {R}},
        {"cut four-byte before ASCII", "\xF0\x9F\x98" "a", {R, 'a'}},
        {"lead before a lead", "\xC3\xC3\xA9", {R, 0xE9}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CodePoints(c.text), c.expected) << c.what;
        EXPECT_FALSE(Utf8::IsValid(c.text)) << c.what;
    }
}

TEST(Utf8, EncodesCodePointsAndReplacesWhatIsNoCharacter)
{
    std::string text;
    for (char32_t c : {char32_t{'A'}, char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}})
        Utf8::Append(text, c);
    EXPECT_EQ(text, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    std::string bad;
    // Neither a surrogate nor a value above 0x10FFFF can be encoded, so each call appends the
    // three bytes of U+FFFD.
    Utf8::Append(bad, 0xD800);
    Utf8::Append(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CountsUtf16UnitsAndCutsOnlyBetweenCharacters)
{
    EXPECT_EQ(Utf8::Utf16Length(""), 0u);
    EXPECT_EQ(Utf8::Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf8::Utf16Length("caf\xC3\xA9"), 4u);
    EXPECT_EQ(Utf8::Utf16Length("\xE2\x82\xAC"), 1u);
    EXPECT_EQ(Utf8::Utf16Length("\xF0\x9F\x98\x80"), 2u) << "beyond the BMP: a surrogate pair";
    EXPECT_EQ(Utf8::Utf16Length("a\xFF" "b"), 3u) << "a bad byte is one U+FFFD";

    // The text measures 1 + 2 + 1 = 4 UTF-16 units, so a limit of 9 returns it whole.
    const std::string text = "a\xF0\x9F\x98\x80" "b";
    EXPECT_EQ(Utf8::PrefixByUtf16Units(text, 0), "");
    EXPECT_EQ(Utf8::PrefixByUtf16Units(text, 1), "a");
    EXPECT_EQ(Utf8::PrefixByUtf16Units(text, 2), "a") << "never half a surrogate pair";
    EXPECT_EQ(Utf8::PrefixByUtf16Units(text, 3), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8::PrefixByUtf16Units(text, 9), text);

    // Characters of 1, 2 and 3 bytes end at offsets 1, 3 and 6; a limit of 5 falls inside the last
    // and backs up to 3.
    const std::string bytes = "Z\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(Utf8::PrefixByBytes(bytes, 1), "Z");
    EXPECT_EQ(Utf8::PrefixByBytes(bytes, 2), "Z");
    EXPECT_EQ(Utf8::PrefixByBytes(bytes, 3), "Z\xC3\xA9") << "a whole character at the limit stays";
    EXPECT_EQ(Utf8::PrefixByBytes(bytes, 5), "Z\xC3\xA9");
    EXPECT_EQ(Utf8::PrefixByBytes(bytes, 6), bytes);
    EXPECT_EQ(Utf8::PrefixByBytes(bytes, 0), "");
}

TEST(Utf16, ConvertsEitherByteOrderAndReplacesLoneSurrogates)
{
    std::string out;
    // The explicit length is needed because the bytes contain zeros, at which a plain literal
    // would end.
    Utf16::AppendAsUtf8(out, std::string("h\0\xE9\0", 4), false);
    EXPECT_EQ(out, "h\xC3\xA9");
    out.clear();
    // Big-endian D83D DE00 is a pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    Utf16::AppendAsUtf8(out, std::string("\xD8\x3D\xDE\x00", 4), true);
    EXPECT_EQ(out, "\xF0\x9F\x98\x80");
    out.clear();
    // Little-endian 00 D8 is the high surrogate D800, and the unit after it is the letter a, not a
    // low surrogate.
    Utf16::AppendAsUtf8(out, std::string("\x00\xD8" "a\0" "b", 5), false);
    EXPECT_EQ(out, "\xEF\xBF\xBD" "a") << "lone high surrogate, odd last byte dropped";
}
