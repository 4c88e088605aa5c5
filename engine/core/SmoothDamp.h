#pragma once
#include <limits>

// Eases a value towards a target like a critically damped spring, never overshooting;
// i_Velocity carries the motion from one call to the next.
float SmoothDamp(float i_Current, float i_Target, float& io_Velocity, float i_SmoothTime,
                 float i_MaxSpeed = std::numeric_limits<float>::infinity(), float i_DeltaTime = 0.0f);
