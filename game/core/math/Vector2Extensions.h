#pragma once
#include "engine/core/Math.h"

// Helpers over 2D single-precision vectors.
class Vector2Extensions
{
public:
    // Counter-clockwise by the angle in degrees.
    static Vector2 Rotate(Vector2 i_V, float i_Degrees);
    // Signed degrees from up (0, 1): positive to the left, negative when x > 0.
    static float GetAngle(Vector2 i_V);
    // |GetAngle(from) - GetAngle(to)|, 0..360, not reduced to the smaller angle.
    static float GetAngle(Vector2 i_From, Vector2 i_To);
    // Up for a zero vector; zero for one too short to normalise.
    static Vector2 GetDirection(Vector2 i_Vector);
    // Each component within the other's value plus or minus the tolerance (clamped to 0..1)
    // times that value.
    static bool ApproximatelyEqual(Vector2 i_A, Vector2 i_B, float i_XTolerance, float i_YTolerance);
    static Vector2 ClampMagnitude(Vector2 i_V, float i_Magnitude);
};
