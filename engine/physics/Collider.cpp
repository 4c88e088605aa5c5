#include "engine/physics/Collider.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

SceneObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace
{
// The ray in the shape's own frame: origin and a direction whose parameter t matches the
// world ray's (a world point at origin + t * dir maps to localOrigin + t * localDir).
struct LocalRay
{
    Vector3 origin;
    Vector3 direction;
};

// v rotated by the inverse of the unit quaternion q (its conjugate). Written on plain
// floats and inlined: the walk runs once per collider per ray.
[[gnu::always_inline]] inline Vector3 InverseRotate(const Quaternion& i_Q, const Vector3& i_V)
{
    const float ux = -i_Q.x, uy = -i_Q.y, uz = -i_Q.z, w = i_Q.w;
    const float tx = 2.0f * (uy * i_V.z - uz * i_V.y);
    const float ty = 2.0f * (uz * i_V.x - ux * i_V.z);
    const float tz = 2.0f * (ux * i_V.y - uy * i_V.x);
    return {i_V.x + w * tx + (uy * tz - uz * ty), i_V.y + w * ty + (uz * tx - ux * tz), i_V.z + w * tz + (ux * ty - uy * tx)};
}

// One walk down from the root: at each level the origin loses the translation, both lose
// the rotation (by the conjugate, no matrix) and the scale. False when a scale is zero.
bool ToLocal(const Transform& i_Transform, Vector3 i_Origin, Vector3 i_Direction, LocalRay& o_Ray)
{
    if (const Transform* parent = i_Transform.parent())
    {
        if (!ToLocal(*parent, i_Origin, i_Direction, o_Ray))
            return false;
    }
    else
        o_Ray = {i_Origin, i_Direction};
    const Vector3 s = i_Transform.localScale;
    if (s.x == 0.0f || s.y == 0.0f || s.z == 0.0f)
        return false;
    const Vector3 inverseScale{1.0f / s.x, 1.0f / s.y, 1.0f / s.z};
    o_Ray.origin = Vector3::Scale(InverseRotate(i_Transform.localRotation, o_Ray.origin - i_Transform.localPosition), inverseScale);
    o_Ray.direction = Vector3::Scale(InverseRotate(i_Transform.localRotation, o_Ray.direction), inverseScale);
    return true;
}
}

bool Collider::FinishHit(Vector3 i_Origin, Vector3 i_LocalPoint, Vector3 i_LocalNormal, Vector2 i_Uv, float i_MaxDistance,
                         RaycastHit& o_Hit) const
{
    const Vector3 point = transform().TransformPoint(i_LocalPoint);
    const float distance = Vector3::Distance(point, i_Origin);
    if (distance > i_MaxDistance)
        return false;
    const Vector3 s = transform().lossyScale();
    // Normals go through the inverse transpose: divide by the scale, then rotate.
    const Vector3 n{i_LocalNormal.x / s.x, i_LocalNormal.y / s.y, i_LocalNormal.z / s.z};
    o_Hit.collider = const_cast<Collider*>(this);
    o_Hit.point = point;
    o_Hit.normal = (transform().rotation() * n).normalized();
    o_Hit.distance = distance;
    o_Hit.textureCoord = i_Uv;
    return true;
}

bool BoxCollider::Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit) const
{
    LocalRay ray;
    if (!ToLocal(transform(), i_Origin, i_Direction, ray))
        return false;
    const float o[3] = {ray.origin.x - center.x, ray.origin.y - center.y, ray.origin.z - center.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float h[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    float tNear = -3.0e38f, tFar = 3.0e38f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (d[i] == 0.0f)
        {
            if (o[i] < -h[i] || o[i] > h[i])
                return false;
            continue;
        }
        const float inverse = 1.0f / d[i];
        float t0 = (-h[i] - o[i]) * inverse;
        float t1 = (h[i] - o[i]) * inverse;
        float enterSign = -1.0f;
        if (t0 > t1)
        {
            std::swap(t0, t1);
            enterSign = 1.0f;
        }
        if (t0 > tNear)
        {
            tNear = t0;
            axis = i;
            sign = enterSign;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar)
            return false;
    }
    // A ray that starts inside the box meets nothing, as with one-sided shapes.
    if (axis < 0 || tNear < 0.0f)
        return false;
    Vector3 normal;
    (axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z) = sign;
    // The point lies on the face's plane exactly, whatever the rounding along the ray.
    Vector3 point = ray.origin + ray.direction * tNear;
    (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = (axis == 0 ? center.x : axis == 1 ? center.y : center.z) + sign * h[axis];
    return FinishHit(i_Origin, point, normal, {}, i_MaxDistance, o_Hit);
}

bool MeshCollider::Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit) const
{
    const Mesh* mesh = sharedMesh.get();
    if (!mesh)
        return false;
    LocalRay ray;
    if (!ToLocal(transform(), i_Origin, i_Direction, ray))
        return false;
    const auto& v = mesh->vertices;
    const bool hasUv = mesh->uv.size() == v.size();
    float best = 3.0e38f;
    Vector3 bestNormal;
    Vector3 bestPoint;
    Vector2 bestUv;
    bool found = false;
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3)
    {
        const uint32_t i0 = mesh->triangles[i], i1 = mesh->triangles[i + 1], i2 = mesh->triangles[i + 2];
        if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size())
            continue;
        // Moller-Trumbore.
        const Vector3 e1 = v[i1] - v[i0];
        const Vector3 e2 = v[i2] - v[i0];
        const Vector3 p = Vector3::Cross(ray.direction, e2);
        const float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f)
            continue;
        const float inv = 1.0f / det;
        const Vector3 s = ray.origin - v[i0];
        const float b1 = Vector3::Dot(s, p) * inv;
        if (b1 < 0.0f || b1 > 1.0f)
            continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float b2 = Vector3::Dot(ray.direction, q) * inv;
        if (b2 < 0.0f || b1 + b2 > 1.0f)
            continue;
        const float t = Vector3::Dot(e2, q) * inv;
        if (t < 0.0f || t >= best)
            continue;
        best = t;
        found = true;
        Vector3 n = Vector3::Cross(e1, e2).normalized();
        if (Vector3::Dot(n, ray.direction) > 0.0f)
            n = -n;
        bestNormal = n;
        const float b0 = 1.0f - b1 - b2;
        // From the corners, so the point lies in the triangle's plane (a flat face's depth
        // comes back exact) rather than wherever rounding along the ray puts it.
        bestPoint = v[i0] * b0 + v[i1] * b1 + v[i2] * b2;
        bestUv = hasUv ? mesh->uv[i0] * b0 + mesh->uv[i1] * b1 + mesh->uv[i2] * b2 : Vector2{};
    }
    return found && FinishHit(i_Origin, bestPoint, bestNormal, bestUv, i_MaxDistance, o_Hit);
}
