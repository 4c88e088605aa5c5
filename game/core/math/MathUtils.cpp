/*
 * Rounds, interpolates and normalises numbers without keeping any state. RoundHalfToEven does the
 * rounding for IntLerp and RoundFloat, while GetClampedPercentage turns a value into a 0..1
 * position that the bell curves and the trapezoid build on. ClampAngle applies its limits to the
 * output of GetNormalizedAngle.
 */
#include "game/core/math/MathUtils.h"

#include "base/NumberCast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
float Clamp01(float i_Value)
{
    if (i_Value < 0.0f)
        return 0.0f;
    if (i_Value > 1.0f)
        return 1.0f;
    return i_Value;
}

// x = 2 * pct - 1, the position in the range mapped onto [-1, 1].
float BellX(float i_Value, float i_T0, float i_T1)
{
    // A range too narrow to divide by yields percentage 0, hence x = -1, so the bells then return
    // their end value.
    return 2.0f * MathUtils::GetClampedPercentage(i_Value, i_T0, i_T1) - 1.0f;
}
}

double MathUtils::RoundHalfToEven(float i_Value)
{
    const double u = i_Value;
    double whole = 0.0;
    const double fraction = std::modf(u, &whole);
    if (u >= 0.0)
    {
        // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
        if (fraction == 0.5)
            return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
        // The sum is formed in double: in single precision 0.49999997 + 0.5 would round up to 1
        // and give the wrong integer.
        return std::floor(u + 0.5);
    }
    if (fraction == -0.5)
        return std::fmod(whole, 2.0) == 0.0 ? whole : whole - 1.0;
    return std::ceil(u - 0.5);
}

int32_t MathUtils::IntLerp(int32_t i_A, int32_t i_B, float i_Percentage)
{
    // Subtracting in 64 bits keeps far-apart ends from overflowing. From 10 to 15 at 0.5 the
    // product is 2.5, rounded to 2, so the result is 12.
    const float difference = static_cast<float>(static_cast<int64_t>(i_B) - static_cast<int64_t>(i_A));
    const float product = Clamp01(i_Percentage) * difference;
    // Wraps like the 32-bit addition it stands for instead of overflowing.
    const uint32_t sum = static_cast<uint32_t>(i_A) + static_cast<uint32_t>(SaturatingToInt32(RoundHalfToEven(product)));
    return static_cast<int32_t>(sum);
}

float MathUtils::GetClampedPercentage(float i_Value, float i_Min, float i_Max)
{
    // The range may run backwards: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
    const float range = i_Max - i_Min;
    if (std::fabs(range) < 0.00001f)
        return 0.0f;
    return Clamp01((i_Value - i_Min) / range);
}

bool MathUtils::ApproximatelyEqual(float i_A, float i_B, float i_Tolerance)
{
    const float t = Clamp01(i_Tolerance) * i_B;
    return i_A >= i_B - t && i_A <= i_B + t;
}

float MathUtils::Square(float i_Value) { return i_Value * i_Value; }

float MathUtils::GetBellInterpolation2(float i_Value, float i_T0, float i_T1)
{
    const float x = BellX(i_Value, i_T0, i_T1);
    return 1.0f - x * x;
}

float MathUtils::GetBellInterpolation4(float i_Value, float i_T0, float i_T1)
{
    const float x = BellX(i_Value, i_T0, i_T1);
    const float b = 1.0f - x * x;
    return 1.0f - b * b;
}

float MathUtils::GetBellInterpolation8(float i_Value, float i_T0, float i_T1)
{
    // Three quarters along the range x is 0.5, b 0.75, c 0.4375 and the result about 0.81, against
    // 0.75 for the plain bell.
    const float x = BellX(i_Value, i_T0, i_T1);
    const float b = 1.0f - x * x;
    const float c = 1.0f - b * b;
    return 1.0f - c * c;
}

float MathUtils::InterpolateBetweenThresholds(float i_Value, float i_T0, float i_T1, float i_T2, float i_T3)
{
    // The tests rely on ascending thresholds. With 0, 10, 20, 30 a value of 25 gives 1 - 0.5 =
    // 0.5.
    if (i_Value <= i_T0)
        return 0.0f;
    if (i_Value <= i_T1)
        return GetClampedPercentage(i_Value, i_T0, i_T1);
    if (i_Value <= i_T2)
        return 1.0f;
    if (i_Value <= i_T3)
        return 1.0f - GetClampedPercentage(i_Value, i_T2, i_T3);
    return 0.0f;
}

float MathUtils::GetNormalizedAngle(float i_Angle)
{
    // Floor, not truncation, lifts negative angles: -90 gives -1 turn and so 270.
    const int32_t turns = SaturatingToInt32(std::floor(i_Angle / 360.0f));
    const float angle = i_Angle - 360.0f * static_cast<float>(turns);
    // Rounding, or a turn count that hit the integer limit, can leave the angle outside the range.
    if (angle < 0.0f)
        return 0.0f;
    if (angle > 360.0f)
        return 360.0f;
    return angle;
}

float MathUtils::ClampAngle(float i_Angle, float i_Min, float i_Max)
{
    const float g = GetNormalizedAngle(i_Angle);
    if (g < i_Min)
        return i_Min;
    if (g > i_Max)
        return i_Max;
    return g;
}

float MathUtils::Hermite(float i_Start, float i_End, float i_T)
{
    // At i_T = 0.25 the weight is 0.0625 * 2.5 = 0.15625.
    return i_Start + (i_End - i_Start) * Clamp01(i_T * i_T * (3.0f - 2.0f * i_T));
}

float MathUtils::TruncateFloat(float i_Value, int32_t i_Precision)
{
    const float scale = std::pow(10.0f, static_cast<float>(i_Precision));
    // Floor moves negative values away from zero: -1.25 at one decimal becomes -1.3.
    return std::floor(i_Value * scale) / scale;
}

float MathUtils::RoundFloat(float i_Value)
{
    const float tenfold = i_Value * 10.0f;
    // 0.25 becomes 2.5, then 2, then 0.2, while 0.75 becomes 0.8.
    return static_cast<float>(RoundHalfToEven(tenfold)) / 10.0f;
}
