#include "engine/core/Math.h"

#include <numbers>

namespace
{
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float i_Degrees)
{
    float d = std::fmod(i_Degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}
}

Quaternion Quaternion::AngleAxis(float i_Degrees, Vector3 i_Axis)
{
    const Vector3 axis = i_Axis.normalized();
    const float half = i_Degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 i_Degrees)
{
    // Z first, then X, then Y.
    return AngleAxis(i_Degrees.y, Vector3::up()) * AngleAxis(i_Degrees.x, Vector3::right()) *
           AngleAxis(i_Degrees.z, Vector3::forward());
}

Quaternion Quaternion::operator*(const Quaternion& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler() for the Z-X-Y order.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    if (std::fabs(sinX) >= 1.0f)
        ex = std::copysign(90.0f, sinX);
    else
        ex = std::asin(sinX) * kRadToDeg;
    const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}
