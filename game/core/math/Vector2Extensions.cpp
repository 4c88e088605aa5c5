/*
 * Rotates, measures, compares and limits 2D vectors without keeping state. Both GetAngle overloads
 * rest on UnsignedAngleFromUp, which gives 0..180 degrees, and the sign is added afterwards from
 * x.
 */
#include "game/core/math/Vector2Extensions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float UnsignedAngleFromUp(Vector2 i_V)
{
    const Vector2 up{0.0f, 1.0f};
    const float d = std::sqrt(i_V.sqrMagnitude() * up.sqrMagnitude());
    // Too short a vector has no usable direction and counts as pointing up, which also avoids
    // dividing by zero.
    if (d * d < 1e-30f)
        return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float ratio = std::clamp(Vector2::Dot(i_V, up) / d, -1.0f, 1.0f);
    return std::acos(ratio) * kRadToDeg;
}

bool Within(float i_A, float i_B, float i_Tolerance)
{
    const float t = std::clamp(i_Tolerance, 0.0f, 1.0f) * i_B;
    return i_A >= i_B - t && i_A <= i_B + t;
}
}

Vector2 Vector2Extensions::Rotate(Vector2 i_V, float i_Degrees)
{
    const float r = i_Degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {i_V.x * c - i_V.y * s, i_V.x * s + i_V.y * c};
}

float Vector2Extensions::GetAngle(Vector2 i_V)
{
    const float angle = UnsignedAngleFromUp(i_V);
    // (1, 0) gives -90 and (-1, 0) gives 90; straight down has x = 0 and gives 180.
    return i_V.x > 0.0f ? -angle : angle;
}

float Vector2Extensions::GetAngle(Vector2 i_From, Vector2 i_To)
{
    // Angles of 170 and -170 therefore differ by 340, not 20.
    return std::fabs(GetAngle(i_From) - GetAngle(i_To));
}

Vector2 Vector2Extensions::GetDirection(Vector2 i_Vector)
{
    if (i_Vector == Vector2::zero())
        return {0.0f, 1.0f};
    return i_Vector.normalized();
}

bool Vector2Extensions::ApproximatelyEqual(Vector2 i_A, Vector2 i_B, float i_XTolerance, float i_YTolerance)
{
    return Within(i_A.x, i_B.x, i_XTolerance) && Within(i_A.y, i_B.y, i_YTolerance);
}

Vector2 Vector2Extensions::ClampMagnitude(Vector2 i_V, float i_Magnitude)
{
    // Comparing squares spares a square root for vectors already short enough.
    if (i_V.sqrMagnitude() <= i_Magnitude * i_Magnitude)
        return i_V;
    return i_V.normalized() * i_Magnitude;
}
