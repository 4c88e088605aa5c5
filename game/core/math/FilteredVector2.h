/*
 * Follows a 3D target with three independent springs that share one set of coefficients. Step
 * feeds SingleStep, which advances position, then acceleration, then velocity, and afterwards
 * stores the target for the next velocity estimate. Reset puts the filter at rest relative to a
 * target moving with it.
 */
#pragma once
#include "engine/core/Math.h"

#include <limits>

// The spring-damper of FilteredFloat2 over a 3D vector, per component.
class FilteredVector2
{
public:
    FilteredVector2(float i_NaturalFrequency, float i_ViscousFriction, float i_Correction)
        : m_PiNaturalFrequency(i_NaturalFrequency * 3.1415927f), m_ViscousFriction(i_ViscousFriction), m_Correction(i_Correction) {}

    Vector3 position() const { return m_Position; }
    Vector3 velocity() const { return m_Velocity; }
    Vector3 acceleration() const { return m_Acceleration; }

    Vector3 Step(Vector3 i_Target, float i_DeltaTime)
    {
        // True for zero and negative steps; the previous target is kept too, so the next real step
        // measures the target's whole movement.
        if (i_DeltaTime < std::numeric_limits<float>::denorm_min())
            return m_Position;
        SingleStep(i_Target, (i_Target - m_PrevTarget) / i_DeltaTime, i_DeltaTime);
        m_PrevTarget = i_Target;
        return m_Position;
    }
    Vector3 Step(Vector3 i_Target, Vector3 i_TargetVelocity, float i_DeltaTime)
    {
        SingleStep(i_Target, i_TargetVelocity, i_DeltaTime);
        // Recorded here as well, so that calls to the two overloads can be mixed without a false
        // jump in the estimated target velocity.
        m_PrevTarget = i_Target;
        return m_Position;
    }
    void Reset(Vector3 i_Position, Vector3 i_Velocity)
    {
        m_Position = i_Position;
        m_Velocity = i_Velocity;
        m_Acceleration = ComputeAcceleration(i_Position, i_Velocity);
        m_PrevTarget = i_Position;
    }
    // Each component follows exactly the scalar filter's arithmetic.
    void SingleStep(Vector3 i_Target, Vector3 i_TargetVelocity, float i_DeltaTime)
    {
        const float dt = i_DeltaTime;
        // All three positions move before the new acceleration is computed, since that reads
        // m_Position. From rest with zero acceleration, the first step therefore changes only
        // velocity and acceleration.
        m_Position.x += m_Velocity.x * dt + 0.5f * m_Acceleration.x * dt * dt;
        m_Position.y += m_Velocity.y * dt + 0.5f * m_Acceleration.y * dt * dt;
        m_Position.z += m_Velocity.z * dt + 0.5f * m_Acceleration.z * dt * dt;
        const Vector3 next = ComputeAcceleration(i_Target, i_TargetVelocity);
        // Averages the old and new accelerations, so m_Acceleration may be overwritten only after
        // these three lines.
        m_Velocity.x += 0.5f * dt * (m_Acceleration.x + next.x);
        m_Velocity.y += 0.5f * dt * (m_Acceleration.y + next.y);
        m_Velocity.z += 0.5f * dt * (m_Acceleration.z + next.z);
        m_Acceleration = next;
    }
    Vector3 ComputeAcceleration(Vector3 i_Target, Vector3 i_TargetVelocity) const
    {
        return {Component(m_Position.x, m_Velocity.x, i_Target.x, i_TargetVelocity.x),
                Component(m_Position.y, m_Velocity.y, i_Target.y, i_TargetVelocity.y),
                Component(m_Position.z, m_Velocity.z, i_Target.z, i_TargetVelocity.z)};
    }

private:
    float Component(float i_Position, float i_Velocity, float i_Target, float i_TargetVelocity) const
    {
        const float w = m_PiNaturalFrequency;
        // Friction opposes the velocity itself, correction only the velocity relative to the
        // target. Behind a target at constant velocity v the filter therefore settles at a lag of
        // friction * v / w; with friction 0 the lag vanishes.
        return -4.0f * w * (w * (i_Position - i_Target) + m_ViscousFriction * i_Velocity + m_Correction * (i_Velocity - i_TargetVelocity));
    }

    Vector3 m_Position = {};
    Vector3 m_Velocity = {};
    Vector3 m_Acceleration = {};
    Vector3 m_PrevTarget = {};
    float m_PiNaturalFrequency;
    float m_ViscousFriction;
    float m_Correction;
};
