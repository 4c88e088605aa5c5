/*
 * Converts between angles in degrees, quaternions and direction vectors. Euler chains three
 * AngleAxis turns through the quaternion product, and eulerAngles takes such a rotation apart
 * again. LookRotation builds three perpendicular axes from cross products and reads the quaternion
 * off the matrix they form.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace
{
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float i_Degrees)
{
    // fmod keeps the sign of its input: -30 stays -30 and is then brought up to 330.
    float d = std::fmod(i_Degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    // A tiny negative angle rounds up to 360 when brought up; it reads as 0 instead.
    return d >= 360.0f ? 0.0f : d;
}
}

float DeltaAngle(float i_From, float i_To)
{
    // From 350 to 10 the remainder is -340, brought up to 20; from 10 to 350 it is 340, which
    // comes back as -20.
    float d = std::fmod(i_To - i_From, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    return d > 180.0f ? d - 360.0f : d;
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

// In a * b the turn b acts first, which is why Euler() writes its Z turn last.
Quaternion Quaternion::operator*(const Quaternion& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    const Vector3 q{x, y, z};
    // For a unit quaternion this equals q * v * inverse, at the cost of two cross products.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler() for the Z-X-Y order.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    // Rounding can carry the sine past 1, where asin gives NaN, so the pitch is set to 90 degrees
    // with the sine's sign.
    if (std::fabs(sinX) >= 1.0f)
        ex = std::copysign(90.0f, sinX);
    else
        ex = std::asin(sinX) * kRadToDeg;
    const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 i_Forward, Vector3 i_Up)
{
    const Vector3 f = i_Forward.normalized();
    if (f == Vector3::zero())
        return identity();
    Vector3 r = Vector3::Cross(i_Up, f).normalized();
    // An up parallel to the forward gives a zero cross product, so the world up takes its place.
    if (r == Vector3::zero())
        r = Vector3::Cross(Vector3::up(), f).normalized();
    if (r == Vector3::zero())
        // Straight up or down: right stays the world right, as a pure pitch would leave it.
        r = Vector3::Cross(Vector3(0.0f, 0.0f, f.y > 0.0f ? -1.0f : 1.0f), f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch divides by four times the component it takes from the diagonal, so one well away
    // from zero is chosen. A half turn about Y has the diagonal -1, 1, -1: the trace is -1, and
    // the third branch gives s = 4 and y = 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0.0f ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : identity();
}
