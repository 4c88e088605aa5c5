/*
 * Moves a stored vector a fraction of the way to the target on each Step. The fraction comes from
 * FilteredFloat::Blend, so a half-life that is zero, negative or NaN jumps straight to the target.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/core/math/FilteredFloat.h"

// Exponential smoothing of a 3D vector with one half-life (seconds), per component.
class FilteredVector
{
public:
    explicit FilteredVector(float i_StepFactor) : m_StepFactor(i_StepFactor) {}
    FilteredVector(Vector3 i_Position, float i_StepFactor) : m_StepFactor(i_StepFactor), m_Position(i_Position) {}

    Vector3 position() const { return m_Position; }
    void SetPosition(Vector3 i_Position) { m_Position = i_Position; }
    float stepFactor() const { return m_StepFactor; }
    void SetStepFactor(float i_StepFactor) { m_StepFactor = i_StepFactor; }

    Vector3 Step(Vector3 i_Target, float i_DeltaTime)
    {
        // One fraction serves all three components, so the path to a fixed target is straight. A
        // half-life of 0.5 and a step of 1 give 1 - 2^-2 = 0.75.
        const float blend = FilteredFloat::Blend(i_DeltaTime, m_StepFactor);
        m_Position.x += (i_Target.x - m_Position.x) * blend;
        m_Position.y += (i_Target.y - m_Position.y) * blend;
        m_Position.z += (i_Target.z - m_Position.z) * blend;
        return m_Position;
    }
    void Reset() { m_Position = Vector3::zero(); }
    void Reset(Vector3 i_Position) { m_Position = i_Position; }

private:
    float m_StepFactor;
    Vector3 m_Position = {};
};
