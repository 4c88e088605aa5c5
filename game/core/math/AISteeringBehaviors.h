#pragma once
#include "engine/core/Math.h"

class SceneObject;
class Transform;

// Steering directions for an agent on the X-Y plane. Every result is a unit vector or zero;
// speed and movement are the caller's. An absent object or transform gives zero.
class AISteeringBehaviors
{
public:
    // A moving thing: a scene object or a transform, placed by its world position and moving
    // with the 2D physics body on its object (at rest without one).
    class Body
    {
    public:
        Body(const SceneObject* i_Go);
        Body(const Transform* i_Transform);
        bool present() const { return m_Transform != nullptr; }
        Vector2 position() const;
        Vector2 velocity() const;

    private:
        const Transform* m_Transform = nullptr;
    };

    // A body or a fixed point (at rest).
    class Place
    {
    public:
        Place(const SceneObject* i_Go) : m_Body(i_Go), m_IsPoint(false) {}
        Place(const Transform* i_Transform) : m_Body(i_Transform), m_IsPoint(false) {}
        Place(Vector2 i_Point) : m_Body(static_cast<const Transform*>(nullptr)), m_Point(i_Point), m_IsPoint(true) {}
        bool present() const { return m_IsPoint || m_Body.present(); }
        bool isPoint() const { return m_IsPoint; }
        Vector2 position() const { return m_IsPoint ? m_Point : m_Body.position(); }
        Vector2 velocity() const { return m_IsPoint ? Vector2{} : m_Body.velocity(); }

    private:
        Body m_Body;
        Vector2 m_Point = {};
        bool m_IsPoint;
    };

    static Vector2 Seek(const Place& i_Source, const Place& i_Target);
    static Vector2 Flee(const Place& i_Source, const Place& i_Target);
    // Towards where the target will be after the time both need to meet at their speeds.
    static Vector2 Pursuit(const Body& i_Source, const Body& i_Target, float i_MaxLookAheadTime);
    // Away from where the pursuer will be.
    static Vector2 Evade(const Body& i_Source, const Body& i_Target, float i_MaxLookAheadTime);
    // Towards the point at weight 0..1 between A and B, where they will be when the source
    // could get there.
    static Vector2 Interpose(const Body& i_Source, const Place& i_A, const Place& i_B, float i_Weight);
    static Vector2 Interpose(Vector2 i_Source, Vector2 i_A, Vector2 i_B, Vector2 i_SourceVelocity, Vector2 i_AVelocity,
                             Vector2 i_BVelocity, float i_Weight);

    static Vector2 GetRigidbody2dVelocity(const Body& i_Body);
    static float GetRigidbody2dSpeed(const Body& i_Body) { return GetRigidbody2dVelocity(i_Body).magnitude(); }
    static float GetRigidbody2dSpeed2(const Body& i_Body) { return GetRigidbody2dVelocity(i_Body).sqrMagnitude(); }
};
