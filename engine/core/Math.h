/*
 * Holds the value types the maths code passes around: vectors, a rotation quaternion, a colour and
 * a rectangle. Their operators return new values, apart from the compound assignments; the simple
 * arithmetic is inline, while the functions that need trigonometry are only declared. A default
 * vector or rectangle is all zeros, a default quaternion is the identity and a default colour is
 * opaque black.
 */
#pragma once
#include <cmath>

// Small single-precision vector types, as the game's float maths expects them.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float i_X, float i_Y) : x(i_X), y(i_Y) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where only the order of lengths matters: compare it with a squared
    // distance, such as 25 for 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const
    {
        const float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, which avoids dividing by zero; callers
        // must expect a result that is not of unit length.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // t is not clamped: from 2 to 4, a t of 0.5 gives 3 and 1.5 gives 5.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float i_X, float i_Y, float i_Z = 0.0f) : x(i_X), y(i_Y), z(i_Z) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is wanted, with z at 0; the way back is
    // explicit because it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr explicit operator Vector2() const { return {x, y}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const
    {
        const float m = magnitude();
        // Quaternion::LookRotation relies on this zero result to notice a missing forward or
        // parallel axes.
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: up with forward gives right, forward with up gives
    // the opposite.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 zero() { return {}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};

// Rotation as a unit quaternion; Euler angles are in degrees, applied Z, then X, then Y.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(Vector3 i_Degrees);
    static Quaternion AngleAxis(float i_Degrees, Vector3 i_Axis);
    // The rotation whose forward is i_Forward and whose up lies as near i_Up as it can; the
    // identity for a zero forward.
    static Quaternion LookRotation(Vector3 i_Forward, Vector3 i_Up = Vector3::up());
    // Each angle comes back in [0, 360), so a pitch set as -30 reads as 330.
    Vector3 eulerAngles() const;
    // Negating the vector part undoes the turn only while the quaternion has length 1, as nothing
    // here divides by the squared length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // Compares components, so a quaternion and its negation differ here though they rotate alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

// Colour with channels 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color a, Color b, float t)
    {
        // Alpha blends like the other channels, and a t outside 0..1 can take a channel out of its
        // range.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// The shortest signed turn from one angle to another, in degrees, in (-180, 180].
float DeltaAngle(float i_From, float i_To);

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The low edges belong and the high ones do not, so a point on the edge between two adjoining
    // rectangles falls in one of them, not both.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool empty() const { return width <= 0.0f || height <= 0.0f; }
    // The part both rectangles cover; zero-sized where they do not meet.
    static constexpr Rect Intersect(Rect a, Rect b)
    {
        const float x0 = a.x > b.x ? a.x : b.x;
        const float y0 = a.y > b.y ? a.y : b.y;
        // The nearer of the two far edges. With x 0 and x 6, both 10 wide, the overlap runs from 6
        // to 10, width 4; with the second at 20, x1 is 10, less than x0, and the width becomes 0.
        const float x1 = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
        const float y1 = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
        return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
    }
    constexpr bool operator==(const Rect&) const = default;
};
