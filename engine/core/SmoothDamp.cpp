#include "engine/core/SmoothDamp.h"

#include <algorithm>

float SmoothDamp(float i_Current, float i_Target, float& io_Velocity, float i_SmoothTime, float i_MaxSpeed, float i_DeltaTime)
{
    if (i_DeltaTime <= 0.0f)
        return i_Current;
    const float smoothTime = std::max(0.0001f, i_SmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * i_DeltaTime;
    // Rational approximation of exp(-x), good for the step sizes of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = i_MaxSpeed * smoothTime;
    const float change = std::clamp(i_Current - i_Target, -maxChange, maxChange);
    const float target = i_Current - change;
    const float temp = (io_Velocity + omega * change) * i_DeltaTime;
    io_Velocity = (io_Velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arrived past the original target: stop on it.
    if ((i_Target - i_Current > 0.0f) == (output > i_Target))
    {
        output = i_Target;
        io_Velocity = 0.0f;
    }
    return output;
}
