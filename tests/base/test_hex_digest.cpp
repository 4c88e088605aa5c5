/*
 * Checks hex conversion, digests, keyed digests, constant-time comparison and random bytes. Hex
 * works in both directions and gives an empty result for malformed text, and it also serves to
 * make raw digest bytes comparable with published lower-case vectors. Random output has no fixed
 * expected value, so only its size, its form and the difference between two draws are checked.
 */
#include "base/Digest.h"
#include "base/Hex.h"

#include <gtest/gtest.h>

#include <string>

TEST(Hex, EncodesTwoDigitsPerByteInEitherCase)
{
    EXPECT_EQ(Hex::Encode(""), "");
    // The explicit length is needed because the literal begins with a zero byte, where
    // construction from a plain C string would stop.
    EXPECT_EQ(Hex::Encode(std::string("\x00\x0F\xA5\xFF", 4)), "000fa5ff");
    EXPECT_EQ(Hex::Encode(std::string("\x00\x0F\xA5\xFF", 4), Hex::Case::Upper), "000FA5FF");
    std::string text = "#";
    // The byte is appended, so the "#" already in the text stays in front.
    Hex::AppendByte(text, 0xC8, Hex::Case::Upper);
    EXPECT_EQ(text, "#C8");
}

TEST(Hex, DecodesWhatItEncodesAndRefusesBadText)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(Hex::Decode(Hex::Encode(bytes)), bytes);
    EXPECT_EQ(Hex::Decode(Hex::Encode(bytes, Hex::Case::Upper)), bytes);
    EXPECT_EQ(Hex::Decode("aB"), std::string("\xAB"));
    EXPECT_EQ(Hex::Decode(""), std::string());
    // Odd lengths, white space, prefixes and signs are all refused; nothing is trimmed or skipped.
    for (const char* bad : {"a", "abc", "0g", "zz", " 0a", "0a ", "0x0a", "-1"})
        EXPECT_FALSE(Hex::Decode(bad)) << bad;
    EXPECT_EQ(Hex::DigitValue('0'), 0);
    EXPECT_EQ(Hex::DigitValue('f'), 15);
    EXPECT_EQ(Hex::DigitValue('F'), 15);
    EXPECT_EQ(Hex::DigitValue('g'), -1);
    EXPECT_EQ(Hex::DigitValue('\0'), -1);
}

TEST(Digest, MatchesTheKnownVectors)
{
    EXPECT_EQ(Digest::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest::Md5("abc").size(), 16u);
    EXPECT_EQ(Digest::Sha1("abc").size(), 20u);
    // Sha256 returns raw bytes and Sha256Hex their lower-case digits, so encoding the former must
    // give the latter.
    EXPECT_EQ(Hex::Encode(Digest::Sha256("abc")), Digest::Sha256Hex("abc"));
}

TEST(Digest, HmacMatchesRfc2202And4231)
{
    // RFC 2202 and RFC 4231, test case 2.
    EXPECT_EQ(Hex::Encode(Digest::HmacSha1("Jefe", "what do ya want for nothing?")),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(Hex::Encode(Digest::HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Hex::Encode(Digest::HmacSha256("", "")),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Digest, ComparesInConstantTimeAndMakesRandomBytes)
{
    EXPECT_TRUE(Digest::ConstantTimeEquals("", ""));
    EXPECT_TRUE(Digest::ConstantTimeEquals("secret", "secret"));
    EXPECT_FALSE(Digest::ConstantTimeEquals("secret", "secreT"));
    // One text is a prefix of the other, so a comparison limited to the shorter length would
    // wrongly report equality.
    EXPECT_FALSE(Digest::ConstantTimeEquals("secret", "secrets"));
    EXPECT_EQ(SecureRandom::Bytes(0), "");
    EXPECT_EQ(SecureRandom::Bytes(32).size(), 32u);
    const std::string a = SecureRandom::Hex(16);
    EXPECT_EQ(a.size(), 32u);
    // Two independent draws of 16 bytes match with a chance of 1 in 2^128, so equality here means
    // a repeating source.
    EXPECT_NE(a, SecureRandom::Hex(16));
    EXPECT_TRUE(Hex::Decode(a));
}
