#pragma once

// What the rig's tests share: one frame at 60 frames a second, and an angle in (-180, 180].
namespace RigTest
{
inline constexpr float kFrame = 1.0f / 60.0f;

inline float Signed(float i_Angle) { return i_Angle > 180.0f ? i_Angle - 360.0f : i_Angle; }
}
