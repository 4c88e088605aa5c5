#pragma once
#include <cstdint>

// Numeric helpers in single precision. Scores are rounded and compared through these, so
// every result must come out bit for bit the same on every machine.
class MathUtils
{
public:
    // a + round(clamp01(p) * (b - a)), the product in single precision, ties to even.
    static int32_t IntLerp(int32_t i_A, int32_t i_B, float i_Percentage);
    // (value - min) / (max - min) limited to [0, 1]; 0 for a range narrower than 0.00001.
    static float GetClampedPercentage(float i_Value, float i_Min, float i_Max);
    // True when a lies within b -/+ clamp01(tolerance) * b (the tolerance is a fraction of b).
    static bool ApproximatelyEqual(float i_A, float i_B, float i_Tolerance);
    static float Square(float i_Value);
    // 1 in the middle of [t0, t1], 0 at and beyond the ends.
    static float GetBellInterpolation2(float i_Value, float i_T0, float i_T1);
    // 0 in the middle of [t0, t1], 1 at and beyond the ends.
    static float GetBellInterpolation4(float i_Value, float i_T0, float i_T1);
    // 1 in the middle, 0 at and beyond the ends, steeper flanks than the plain bell.
    static float GetBellInterpolation8(float i_Value, float i_T0, float i_T1);
    // Trapezoid: rises over (t0, t1], 1 over (t1, t2], falls over (t2, t3], 0 elsewhere.
    static float InterpolateBetweenThresholds(float i_Value, float i_T0, float i_T1, float i_T2, float i_T3);
    // The angle brought into [0, 360].
    static float GetNormalizedAngle(float i_Angle);
    static float ClampAngle(float i_Angle, float i_Min, float i_Max);
    // Smooth-step between start and end; the weight is clamped after the cubic.
    static float Hermite(float i_Start, float i_End, float i_T);
    // Rounds down (towards minus infinity) at the given number of decimals.
    static float TruncateFloat(float i_Value, int32_t i_Precision);
    // One decimal, the tenfold value formed in single precision and rounded ties to even.
    static float RoundFloat(float i_Value);

    // Nearest integer of a single-precision value, ties to even, decided on its exact value.
    static double RoundHalfToEven(float i_Value);
};
