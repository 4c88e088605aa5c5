/*
 * Checks number formatting and parsing that follow fixed invariant-culture rules. Formatters are
 * compared with exact texts, and the strict parsers must read formatted floats back to the same
 * value. A second pair of parsers accepts looser styles such as group separators, parentheses and
 * currency signs. Refused text gives an empty optional, whereas a number too large for the
 * any-style parsers gives an infinity.
 */
#include "base/Invariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// Moved from the engine's edge-case tests with the code they test.
TEST(InvariantEdges, FormatsNonFiniteZerosAndExtremeExponents)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::string text;
        std::string expected;
    };
    // The rows straddle the switch to exponent form: 0.0001 stays plain but 0.00001 becomes
    // "1E-05", and 1e14 stays plain but 1e15 becomes "1E+15". Exponents carry a sign and at least
    // two digits. Fixed format never switches, as 1e20 shows, and the tie 2.5 goes to the even
    // "2".
    const Case cases[] = {
        {Invariant::FormatFloat(nan), "NaN"},
        {Invariant::FormatFloat(-inf), "-Infinity"},
        {Invariant::FormatFloat(-0.0f), "-0"},
        {Invariant::FormatFloat(0.0001f), "0.0001"},
        {Invariant::FormatFloat(0.00001f), "1E-05"},
        {Invariant::FormatFloat(1e14f), "100000000000000"},
        {Invariant::FormatFloat(1e15f), "1E+15"},
        {Invariant::FormatFloat(std::numeric_limits<float>::max()), "3.4028235E+38"},
        {Invariant::FormatFloat(std::numeric_limits<float>::denorm_min()), "1E-45"},
        {Invariant::FormatDouble(-1.5e-300), "-1.5E-300"},
        {Invariant::FormatDouble(std::numeric_limits<double>::denorm_min()), "5E-324"},
        {Invariant::FormatFixed(static_cast<double>(nan), 2), "NaN"},
        {Invariant::FormatFixed(static_cast<double>(inf), 2), "Infinity"},
        {Invariant::FormatFixed(-static_cast<double>(inf), 0), "-Infinity"},
        {Invariant::FormatFixed(2.5, 0), "2"},
        {Invariant::FormatFixed(1e20, 1), "100000000000000000000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(InvariantEdges, ParsesOnlyWholeNumbersWithOneOptionalSign)
{
    EXPECT_EQ(Invariant::ParseInt(" +42\t"), 42);
    // The magnitude is one above the largest int64_t, so reading it as a positive value and then
    // negating would overflow.
    EXPECT_EQ(Invariant::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Invariant::ParseFloat("+1.5E+3"), 1500.0f);
    EXPECT_EQ(Invariant::ParseDouble(" .5 "), 0.5);
    const auto negativeZero = Invariant::ParseFloat("-0");
    ASSERT_TRUE(negativeZero);
    // Negative zero compares equal to zero, so only the sign bit can show that the minus survived.
    EXPECT_TRUE(std::signbit(*negativeZero));
    EXPECT_TRUE(std::isinf(*Invariant::ParseFloat("-Infinity")));
    EXPECT_TRUE(std::isnan(*Invariant::ParseDouble("NaN")));
    // What the formatter writes reads back to the same value.
    for (float f : {0.1f, -3.4028235e38f, 1e-45f, 1.17549435e-38f, 16777217.0f, 1e-5f})
        EXPECT_EQ(Invariant::ParseFloat(Invariant::FormatFloat(f)), f) << Invariant::FormatFloat(f);

    // Both parsers must refuse each of these, so "1.0", which is a valid float, is tested
    // separately for the integer parser.
    for (const char* bad : {"", " ", "+", "-", "+-5", "-+5", "++5", "+ 5", "5 5", "1e", "0x10", "1,5", "5f"})
    {
        EXPECT_FALSE(Invariant::ParseInt(bad)) << '"' << bad << '"';
        EXPECT_FALSE(Invariant::ParseFloat(bad)) << '"' << bad << '"';
    }
    // This is 2^31, one above the largest int; overflow is refused, not wrapped or clamped.
    EXPECT_FALSE(Invariant::ParseInt("2147483648"));
    EXPECT_FALSE(Invariant::ParseInt("1.0"));
}

// Texts written by people and by other clients: every style they may use reads as they meant it.
TEST(InvariantAnyStyle, ReadsEveryNumberStyleOfTheInvariantCulture)
{
    // These two bytes are the UTF-8 form of U+00A4, the invariant culture's currency sign.
    const std::string currency = "\xC2\xA4";
    struct Case
    {
        std::string text;
        // An empty value means that the text must be refused.
        std::optional<double> value;
    };
    // A comma needs a digit before it and may not follow the decimal point, so "8,5" is 85 while
    // ",5" and "1.5,0" fail. A sign may lead or trail, but parentheses already negate and so
    // exclude one. The currency sign may stand on either side, but only once.
    const Case cases[] = {
        {"8,5", 85.0},
        {"1,000", 1000.0},
        {"1,234,567.25", 1234567.25},
        {"1,,0,", 10.0}, // separators carry no meaning, wherever they stand among the integer digits
        {" \t-12.5 ", -12.5},
        {"12.5-", -12.5},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"(3.5)", -3.5},
        {"2.5e1", 25.0},
        {"1,000E-3", 1.0},
        {"1e+2", 100.0},
        {currency + "12", 12.0},
        {"12 " + currency, 12.0},
        {"-" + currency + " 7", -7.0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {",5", std::nullopt},
        {"1.5,0", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"(-5)", std::nullopt},
        {"(5)-", std::nullopt},
        {"(5", std::nullopt},
        {"5)", std::nullopt},
        {"1e", std::nullopt},
        {"1.2.3", std::nullopt},
        {currency + "1" + currency, std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE('"' + c.text + '"');
        // This compares whole optionals, so a refusal and a value cannot pass for each other. A
        // NaN row would not work here, since NaN is unequal to itself.
        EXPECT_EQ(Invariant::ParseDoubleAnyStyle(c.text), c.value);
        const std::optional<float> asFloat = Invariant::ParseFloatAnyStyle(c.text);
        // A mismatch must end the test here, because the code below dereferences both optionals
        // after testing only one.
        ASSERT_EQ(asFloat.has_value(), c.value.has_value());
        if (asFloat)
        {
            // The finite table values are exact in single precision, so the cast loses nothing;
            // even 1234567.25 needs just 23 of the 24 significant bits.
            EXPECT_EQ(*asFloat, static_cast<float>(*c.value));
        }
    }
    // Past the float's range the single-precision read is an infinity too, and single-precision
    // rounding is done once, from the text.
    EXPECT_TRUE(std::isinf(*Invariant::ParseFloatAnyStyle("1e39")));
    // 2^24 + 1 lies midway between the floats 16777216 and 16777218, and the tie goes to the even
    // significand.
    EXPECT_EQ(Invariant::ParseFloatAnyStyle("16777217"), 16777216.0f);
    EXPECT_TRUE(std::signbit(*Invariant::ParseFloatAnyStyle("-0")));
}
