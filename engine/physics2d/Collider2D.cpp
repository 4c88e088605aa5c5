/*
 * Tests box and circle shapes against a world circle by carrying the circle into the shape's own
 * frame, so rotation and position need no separate handling: ToLocal maps the centre, and the
 * radius is divided by LocalScale.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/scene/Transform.h"

#include <algorithm>

Vector2 Collider2D::ToLocal(Vector2 i_World) const
{
    const Vector3 local = transform().InverseTransformPoint(Vector3(i_World.x, i_World.y, transform().position().z));
    return {local.x, local.y};
}

float Collider2D::LocalScale() const
{
    const Vector3 s = transform().lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

bool BoxCollider2D::OverlapsCircle(Vector2 i_WorldCentre, float i_Radius) const
{
    const float scale = LocalScale();
    // The larger of two absolute scales is zero only when both are, and dividing the radius by it
    // would then fail.
    if (scale <= 0.0f)
        return false;
    const Vector2 p = ToLocal(i_WorldCentre) - offset;
    const float hx = std::fabs(size.x) * 0.5f;
    const float hy = std::fabs(size.y) * 0.5f;
    // With size (2, 2) and p (3, 0) the nearest box point is (1, 0), so r must reach 2; a centre
    // inside is its own nearest point.
    const Vector2 closest{std::clamp(p.x, -hx, hx), std::clamp(p.y, -hy, hy)};
    const float r = i_Radius / scale;
    return (p - closest).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::OverlapsCircle(Vector2 i_WorldCentre, float i_Radius) const
{
    const float scale = LocalScale();
    if (scale <= 0.0f)
        return false;
    const Vector2 p = ToLocal(i_WorldCentre) - offset;
    const float r = std::fabs(radius) + i_Radius / scale;
    return p.sqrMagnitude() <= r * r;
}
