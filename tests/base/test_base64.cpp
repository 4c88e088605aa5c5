/*
 * Checks Base64 encoding and decoding in two forms: the standard one, padded with "=", and the URL
 * one, which has no fill. Encoders are compared with fixed texts, decoders with the expected bytes
 * or an empty result for refused input. The standard decoder accepts spaces and line breaks
 * between characters, while the URL decoder refuses them. The tests share no state, so their order
 * is free.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>

#include <string>

// Moved from the ZIP tests, where the codec was first used.
TEST(Base64, EncodesStandardFormAndRefusesAnythingElse)
{
    EXPECT_EQ(Base64::Encode(""), "");
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    // The bits split into 62, 63 and 60, so this reaches both characters that differ between the
    // alphabets.
    EXPECT_EQ(Base64::Encode("\xFB\xFF"), "+/8=");
    const auto decoded = Base64::Decode("Zm9v\nYmE=");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), "fooba");
    for (const char* bad : {"Zm9", "Zm9v=", "Z===", "Zg==Zg==", "Zm-v", "Zg=a"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    EXPECT_FALSE(Base64::Decode("Zm9vYmFy", 5)) << "more than the allowed bytes";
}

TEST(Base64, RefusesNonZeroUnusedBitsAndMisplacedFill)
{
    // "Zg==" is "f"; "Zh==" and "Zm9=" would decode to the same bytes with stray low bits.
    for (const char* bad : {"Zh==", "Zm9=", "Zm+=", "=Zg=", "Zg==\n=", "Zg=\n=Zg==", "Zg== Zm9v"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    // White space may even separate the two fill characters.
    for (const char* good : {"Zg==", "Zm8=", "Zg=\n=", " Zm9v \r\n"})
        EXPECT_TRUE(Base64::Decode(good)) << good;
    const auto all = Base64::Decode("AAECAwQFBgcICQoLDA0ODw==");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 16u);
    EXPECT_EQ((*all)[15], 15);
    EXPECT_TRUE(Base64::Decode("Zm9vYmFy", 6));
    // The limit counts decoded bytes and is inclusive: six fit in 6 above, while these five exceed
    // 4.
    EXPECT_FALSE(Base64::Decode("Zm9vYmE=", 4));
}

TEST(Base64, RoundTripsEveryByteAndLength)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // Lengths run 0, 37, 74 up to 222; their remainders modulo 3 cycle through 0, 1 and 2,
    // reaching each fill case.
    for (size_t n = 0; n <= bytes.size(); n += 37)
    {
        const std::string part = bytes.substr(0, n);
        const auto decoded = Base64::Decode(Base64::Encode(part));
        ASSERT_TRUE(decoded) << n;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), part);
        EXPECT_EQ(Base64::DecodeUrl(Base64::EncodeUrl(part)), part) << n;
    }
}

TEST(Base64Url, EncodesWithoutFillInTheUrlAlphabet)
{
    EXPECT_EQ(Base64::EncodeUrl(""), "");
    EXPECT_EQ(Base64::EncodeUrl("f"), "Zg");
    EXPECT_EQ(Base64::EncodeUrl("fo"), "Zm8");
    EXPECT_EQ(Base64::EncodeUrl("foo"), "Zm9v");
    EXPECT_EQ(Base64::EncodeUrl("\xFB\xFF"), "-_8");
    EXPECT_EQ(Base64::DecodeUrl("-_8"), std::string("\xFB\xFF"));
    EXPECT_EQ(Base64::DecodeUrl(""), std::string());
}

TEST(Base64Url, RefusesFillWhiteSpaceOtherAlphabetAndUnusedBits)
{
    // "Zm9vY" fails because a lone last character carries six bits, too few for a byte.
    for (const char* bad : {"Zg==", "Zm8=", "Z", "Zm9vY", "+/8", "Zm 9v", "Zm9v\n", "Zh", "Zm9", "Zm+"})
        EXPECT_FALSE(Base64::DecodeUrl(bad)) << bad;
    EXPECT_FALSE(Base64::DecodeUrl("Zm9vYmFy", 5)) << "more than the allowed bytes";
    EXPECT_EQ(Base64::DecodeUrl("Zm9vYmFy", 6), std::string("foobar"));
}
