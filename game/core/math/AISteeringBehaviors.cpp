/*
 * Derives headings from where things are and how fast they move. The calls taking Body or Place
 * first check that every participant is present, then read world positions through those wrappers,
 * which hold a raw pointer and so must not outlive the transform. Seek and Flee use current
 * positions, while Pursuit, Evade and Interpose estimate a time t and shift the moving
 * participants by velocity * t. Nothing is kept between calls.
 */
#include "game/core/math/AISteeringBehaviors.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
}

AISteeringBehaviors::Body::Body(const SceneObject* i_Go) : m_Transform(i_Go ? &i_Go->transform() : nullptr) {}

AISteeringBehaviors::Body::Body(const Transform* i_Transform) : m_Transform(i_Transform) {}

Vector2 AISteeringBehaviors::Body::position() const
{
    if (!m_Transform)
        return {};
    const Vector3 p = m_Transform->position();
    return {p.x, p.y};
}

Vector2 AISteeringBehaviors::Body::velocity() const
{
    if (!m_Transform)
        return {};
    // Looked up on each call, so a physics body added or removed later counts from the next call.
    const auto* body = m_Transform->gameObject().GetComponent<Rigidbody2D>();
    return body ? body->velocity : Vector2{};
}

Vector2 AISteeringBehaviors::Seek(const Place& i_Source, const Place& i_Target)
{
    if (!i_Source.present() || !i_Target.present())
        return {};
    return (i_Target.position() - i_Source.position()).normalized();
}

Vector2 AISteeringBehaviors::Flee(const Place& i_Source, const Place& i_Target)
{
    if (!i_Source.present() || !i_Target.present())
        return {};
    return (i_Source.position() - i_Target.position()).normalized();
}

Vector2 AISteeringBehaviors::Pursuit(const Body& i_Source, const Body& i_Target, float i_MaxLookAheadTime)
{
    if (!i_Source.present() || !i_Target.present())
        return {};
    const Vector2 s = i_Source.position();
    const Vector2 p = i_Target.position();
    const Vector2 vT = i_Target.velocity();
    const float speeds = i_Source.velocity().magnitude() + vT.magnitude();
    // The gap is closed at the sum of both speeds, whatever their directions. With the source at
    // (0, 0) at speed 3 and the target at (10, 0) moving (0, 2), t is 10 / 5 = 2 and the aim is
    // (10, 4). When neither moves, vT is zero, so the fallback time adds no lead.
    const float t = speeds > 0.0f ? (p - s).magnitude() / speeds : i_MaxLookAheadTime;
    return (p + vT * t - s).normalized();
}

Vector2 AISteeringBehaviors::Evade(const Body& i_Source, const Body& i_Target, float i_MaxLookAheadTime)
{
    if (!i_Source.present() || !i_Target.present())
        return {};
    const Vector2 s = i_Source.position();
    const Vector2 p = i_Target.position();
    const Vector2 vT = i_Target.velocity();
    const float speeds = i_Source.velocity().magnitude() + vT.magnitude();
    const float t = speeds > kSmallestFloat ? (p - s).magnitude() / speeds : i_MaxLookAheadTime;
    return (s - (p + vT * t)).normalized();
}

Vector2 AISteeringBehaviors::Interpose(const Body& i_Source, const Place& i_A, const Place& i_B, float i_Weight)
{
    if (!i_Source.present() || !i_A.present() || !i_B.present())
        return {};
    // A point for A with a body for B goes through the body-first form with the ends
    // exchanged and the weight unchanged, so that weight counts from B.
    const bool exchange = i_A.isPoint() && !i_B.isPoint();
    // With point A at (0, 0), a body B at (8, 0) and weight 0.25, the ends swap and the aim starts
    // from (6, 0), not (2, 0).
    const Place& a = exchange ? i_B : i_A;
    const Place& b = exchange ? i_A : i_B;
    return Interpose(i_Source.position(), a.position(), b.position(), i_Source.velocity(), a.velocity(), b.velocity(), i_Weight);
}

Vector2 AISteeringBehaviors::Interpose(Vector2 i_Source, Vector2 i_A, Vector2 i_B, Vector2 i_SourceVelocity, Vector2 i_AVelocity,
                                       Vector2 i_BVelocity, float i_Weight)
{
    const float w = std::clamp(i_Weight, 0.0f, 1.0f);
    const Vector2 middle = i_A + (i_B - i_A) * w;
    const float speed = i_SourceVelocity.magnitude();
    // Time for the source to reach the present mix point at its current speed; at rest it is 0 and
    // the ends stay where they are. From (0, 0) at speed 2, with ends (4, -2) and (4, 2) both
    // moving (0, 1) and weight 0.5, t is 2 and the aim becomes (4, 2).
    const float t = speed > kSmallestFloat ? (middle - i_Source).magnitude() / speed : 0.0f;
    const Vector2 a = i_A + i_AVelocity * t;
    const Vector2 b = i_B + i_BVelocity * t;
    return (a + (b - a) * w - i_Source).normalized();
}

Vector2 AISteeringBehaviors::GetRigidbody2dVelocity(const Body& i_Body)
{
    return i_Body.velocity();
}
