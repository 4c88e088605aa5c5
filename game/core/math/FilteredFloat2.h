/*
 * Tracks a scalar target with a spring whose position, velocity and acceleration carry over from
 * step to step. Both Step overloads run SingleStep and then record the target, which the overload
 * without a velocity needs to estimate one by difference. Call Reset to start elsewhere than 0, or
 * the first such estimate is measured from a previous target of 0.
 */
#pragma once
#include <limits>

// A spring-damper following a target, integrated step by step (velocity Verlet).
class FilteredFloat2
{
public:
    FilteredFloat2(float i_NaturalFrequency, float i_ViscousFriction, float i_Correction)
        : m_PiNaturalFrequency(i_NaturalFrequency * 3.1415927f), m_ViscousFriction(i_ViscousFriction), m_Correction(i_Correction) {}

    float position() const { return m_Position; }
    float velocity() const { return m_Velocity; }
    float acceleration() const { return m_Acceleration; }

    // A step of no time changes nothing (the target's velocity would be undefined).
    float Step(float i_Target, float i_DeltaTime)
    {
        if (i_DeltaTime < std::numeric_limits<float>::denorm_min())
            return m_Position;
        SingleStep(i_Target, (i_Target - m_PrevTarget) / i_DeltaTime, i_DeltaTime);
        m_PrevTarget = i_Target;
        return m_Position;
    }
    float Step(float i_Target, float i_TargetVelocity, float i_DeltaTime)
    {
        // Nothing is divided by the time here, so a zero step leaves position and velocity alone
        // but still refreshes the acceleration.
        SingleStep(i_Target, i_TargetVelocity, i_DeltaTime);
        m_PrevTarget = i_Target;
        return m_Position;
    }
    void Reset(float i_Position, float i_Velocity)
    {
        m_Position = i_Position;
        m_Velocity = i_Velocity;
        // Runs after the two assignments because it reads both members; the spring and correction
        // terms then cancel and only friction remains.
        m_Acceleration = ComputeAcceleration(i_Position, i_Velocity);
        m_PrevTarget = i_Position;
    }
    void SingleStep(float i_Target, float i_TargetVelocity, float i_DeltaTime)
    {
        m_Position += m_Velocity * i_DeltaTime + 0.5f * m_Acceleration * i_DeltaTime * i_DeltaTime;
        // Uses the new position but the old velocity, so it must stay between the two updates.
        const float next = ComputeAcceleration(i_Target, i_TargetVelocity);
        m_Velocity += 0.5f * i_DeltaTime * (m_Acceleration + next);
        m_Acceleration = next;
    }
    float ComputeAcceleration(float i_Target, float i_TargetVelocity) const
    {
        const float w = m_PiNaturalFrequency;
        // With w = pi * frequency, 4 * w * w is (2 * pi * frequency) squared, the usual spring
        // stiffness.
        return -4.0f * w * (w * (m_Position - i_Target) + m_ViscousFriction * m_Velocity + m_Correction * (m_Velocity - i_TargetVelocity));
    }

private:
    float m_Position = 0.0f;
    float m_Velocity = 0.0f;
    float m_Acceleration = 0.0f;
    float m_PrevTarget = 0.0f;
    float m_PiNaturalFrequency;
    float m_ViscousFriction;
    float m_Correction;
};
