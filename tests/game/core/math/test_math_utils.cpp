/*
 * Pins exact results of the rounding, curve, angle, colour, range and hash helpers at the points
 * where a small change in the arithmetic would show: ties, reversed or empty ranges, and inputs
 * outside the expected interval. The floats are compared without a tolerance, so the precision of
 * the intermediate steps is part of what is tested. There is no fixture, and each test builds its
 * own inputs.
 */
#include "game/core/math/ColorUtils.h"
#include "game/core/math/FloatRange.h"
#include "game/core/types/FormatError.h"
#include "game/core/types/Hash.h"
#include "game/core/math/IntRange.h"
#include "game/core/math/MathUtils.h"
#include "game/core/types/ObjectId.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FloatCase
{
    float input;
    float expected;
};
}

// Match sums are rounded this way before they are compared, so each result is exact.
TEST(MathUtils, RoundFloatTiesToEvenOnTheSinglePrecisionTenfold)
{
    // 0.35f times ten is 3.5 in single precision, and the tie goes to the even 4, giving 0.4. In
    // double precision the product stays just below 3.5 and would give 0.3.
    const FloatCase cases[] = {
        {0.25f, 0.2f}, {0.35f, 0.4f}, {0.45f, 0.4f}, {1.05f, 1.0f},  {-0.25f, -0.2f},
        {-0.35f, -0.4f}, {12.349f, 12.3f}, {0.0f, 0.0f}, {7.96f, 8.0f}, {-1.26f, -1.3f},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(MathUtils::RoundFloat(c.input), c.expected) << c.input;
}

TEST(MathUtils, IntLerpRoundsTheSinglePrecisionProductTiesToEven)
{
    struct Case
    {
        int a, b;
        float p;
        int expected;
    };
    // 0.505 of 100 is 50.5 and goes to the even 50, while 0.515 gives 51.5 and goes to 52. The
    // position is clamped first, so -1 and 5 return the two ends.
    const Case cases[] = {
        {0, 100, 0.505f, 50}, {0, 100, 0.515f, 52}, {10, 20, -1.0f, 10}, {10, 20, 5.0f, 20},
        {20, 10, 0.25f, 18},  {0, 3, 0.5f, 2},      {-7, 7, 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtils::IntLerp(c.a, c.b, c.p), c.expected) << c.a << ".." << c.b << " at " << c.p;
}

TEST(MathUtils, TruncateFloatRoundsTowardsMinusInfinity)
{
    EXPECT_EQ(MathUtils::TruncateFloat(1.239f, 2), 1.23f);
    // -12.5 goes down to -13; cutting towards zero would give -1.2.
    EXPECT_EQ(MathUtils::TruncateFloat(-1.25f, 1), -1.3f);
    EXPECT_EQ(MathUtils::TruncateFloat(9.99f, 0), 9.0f);
}

TEST(MathUtils, PercentagesAndCurves)
{
    // A range without width gives 0 instead of the result of 0 / 0.
    EXPECT_EQ(MathUtils::GetClampedPercentage(5, 5, 5), 0.0f);
    // (7 - 10) / (0 - 10) is 0.3.
    EXPECT_EQ(MathUtils::GetClampedPercentage(7, 10, 0), 0.3f) << "a reversed range works";
    EXPECT_EQ(MathUtils::GetClampedPercentage(20, 0, 10), 1.0f);

    EXPECT_EQ(MathUtils::GetBellInterpolation2(5, 0, 10), 1.0f);
    EXPECT_EQ(MathUtils::GetBellInterpolation2(0, 0, 10), 0.0f);
    EXPECT_EQ(MathUtils::GetBellInterpolation2(10, 0, 10), 0.0f);
    // 2.5 lies half way from the middle to the edge, and 1 - 0.5 * 0.5 is 0.75.
    EXPECT_EQ(MathUtils::GetBellInterpolation2(2.5f, 0, 10), 0.75f);
    EXPECT_EQ(MathUtils::GetBellInterpolation2(5, 3, 3), 0.0f) << "a degenerate range is an end";
    // This curve is the other way up: 0 in the middle and 1 at the ends.
    EXPECT_EQ(MathUtils::GetBellInterpolation4(5, 0, 10), 0.0f);
    EXPECT_EQ(MathUtils::GetBellInterpolation4(0, 0, 10), 1.0f);
    EXPECT_EQ(MathUtils::GetBellInterpolation8(5, 0, 10), 1.0f);
    EXPECT_EQ(MathUtils::GetBellInterpolation8(0, 0, 10), 0.0f);

    // Rises from 0 to 1, stays at 1 up to 2 and falls to 0 at 3; inputs outside the thresholds
    // give 0.
    const FloatCase trapezoid[] = {{-1, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}, {2, 1}, {2.5f, 0.5f}, {3, 0}, {4, 0}};
    for (const FloatCase& c : trapezoid)
        EXPECT_EQ(MathUtils::InterpolateBetweenThresholds(c.input, 0, 1, 2, 3), c.expected) << c.input;

    EXPECT_EQ(MathUtils::Hermite(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(MathUtils::Hermite(0, 10, 1), 10.0f);
    EXPECT_EQ(MathUtils::Hermite(0, 10, 2), 0.0f) << "t is not clamped before the cubic (4 * -1 gives 0)";
}

TEST(MathUtils, AnglesAndTolerance)
{
    // Results lie from 0 up to but not including 360, so 360 itself becomes 0, and -720.5 plus
    // three turns is 359.5.
    const FloatCase angles[] = {{-30, 330}, {720, 0}, {360, 0}, {45, 45}, {-720.5f, 359.5f}};
    for (const FloatCase& c : angles)
        EXPECT_EQ(MathUtils::GetNormalizedAngle(c.input), c.expected) << c.input;
    // The angle is normalised before it is clamped, so -30 ends at the upper limit although 0 is
    // nearer on the circle.
    EXPECT_EQ(MathUtils::ClampAngle(-30, 0, 90), 90.0f) << "330 is above the range";
    EXPECT_EQ(MathUtils::ClampAngle(400, 60, 90), 60.0f);

    // The tolerance is relative: 0.5 is within 5 percent of 10, and 0.6 is not.
    EXPECT_TRUE(MathUtils::ApproximatelyEqual(10.5f, 10, 0.05f));
    EXPECT_FALSE(MathUtils::ApproximatelyEqual(10.6f, 10, 0.05f));
    EXPECT_TRUE(MathUtils::ApproximatelyEqual(10, 10, -3)) << "the tolerance is clamped to [0, 1]";
}

TEST(ColorUtils, HexTextTruncatesEachChannelToItsLowByte)
{
    // 0.5 * 255 is 127.5, cut to 127, which is 7F.
    EXPECT_EQ(ColorUtils::ColorToHex({1, 0.5f, 0, 0.3f}, false), "FF7F00");
    // The first flag adds the leading sign and the others choose the channels; a channel switched
    // off is written as 00.
    EXPECT_EQ(ColorUtils::ColorToHex({0.2f, 0.4f, 0.6f, 1}, true, true, true, false), "#336600");
    EXPECT_EQ(ColorUtils::ColorToHex({1, 1, 1, 0}, false), "FFFFFF");
    EXPECT_EQ(ColorUtils::ColorToHex({1.2f, 0, 0, 1}, false), "320000") << "306 written as its low byte";
    EXPECT_EQ(ColorUtils::ColorToHex({-0.5f, 0, 0, 1}, false), "810000") << "-127 as a two's complement byte";
}

TEST(ColorUtils, HexToColorReadsRrggbbAndRejectsMalformedText)
{
    EXPECT_EQ(ColorUtils::HexToColor("#ff8000"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(ColorUtils::HexToColor("FF800080"), (Color{1, 128 / 255.0f, 0, 1})) << "alpha digits are dropped";
    // The space counts as one of the six characters, so the first pair is read as 0F.
    EXPECT_EQ(ColorUtils::HexToColor(" F0A00"), (Color{15 / 255.0f, 10 / 255.0f, 0, 1}));
    // Empty text gives white and is not an error, unlike the short texts below.
    EXPECT_EQ(ColorUtils::HexToColor(""), Color::white());
    for (const char* bad : {"#FFF", "FF80", "GG0000", "#12345Z", "#"})
        EXPECT_THROW(ColorUtils::HexToColor(bad), FormatError) << bad;

    // The trip starts from text already cut to whole bytes, so dividing by 255 and multiplying
    // back must not land just below the same byte.
    for (const Color c : {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, Color{0.2f, 0.4f, 0.6f, 1}})
        EXPECT_EQ(ColorUtils::ColorToHex(ColorUtils::HexToColor(ColorUtils::ColorToHex(c, true)), true),
                  ColorUtils::ColorToHex(c, true));
}

TEST(ColorUtils, ApproximatelyEqualIsInclusivePerChannel)
{
    const Color a{0.5f, 0.5f, 0.5f, 1};
    // The difference equals the tolerance, and both are exact in binary, so this tests the limit
    // itself.
    EXPECT_TRUE(ColorUtils::ApproximatelyEqual(a, {0.75f, 0.5f, 0.5f, 1}, 0.25f, 0, 0, 0));
    EXPECT_FALSE(ColorUtils::ApproximatelyEqual(a, {0.75f, 0.5f, 0.5f, 1}, 0.2f, 0, 0, 0));
    EXPECT_FALSE(ColorUtils::ApproximatelyEqual(a, {0.5f, 0.5f, 0.5f, 0}, 1, 1, 1, 0.5f));
}

TEST(ValueTypes, RangesIdsAndPlaceholderHashes)
{
    EXPECT_TRUE(FloatRange(2, 4).IsValueValid(4));
    EXPECT_FALSE(FloatRange(2, 4).IsValueValid(4.01f));
    // A position above 1 is clamped; without that the result would be 6.
    EXPECT_EQ(FloatRange(2, 4).GetValueAt(2), 4.0f);
    EXPECT_EQ(IntRange(0, 10).GetValueAt(0.99f), 9) << "9.9 truncated";
    EXPECT_EQ(IntRange(0, 10).GetValueAt(1), 10);
    EXPECT_EQ(IntRange(-10, 0).GetValueAt(0.05f), -9) << "-9.5 truncated towards zero";

    EXPECT_EQ(ObjectId("rifle"), ObjectId(std::string("rifle")));
    EXPECT_FALSE(ObjectId("rifle") == ObjectId("scope"));
    EXPECT_TRUE(ObjectId("").IsEmpty());
    EXPECT_FALSE(ObjectId::IsEmpty(ObjectId("x")));
    EXPECT_EQ(ObjectId("x").ToString(), std::to_string(ObjectId("x").Hash()));
    // The placeholder is matched with its case: "NULL" is not valid, while "null" is an ordinary
    // id.
    EXPECT_FALSE(Hash::IsValid(ObjectId("NULL").Hash()));
    EXPECT_TRUE(Hash::IsNullOrEmpty(ObjectId("").Hash()));
    EXPECT_TRUE(Hash::IsValid(ObjectId("null").Hash()));
}
