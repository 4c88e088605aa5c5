#pragma once
#include <cmath>

// Exponential smoothing towards a target, with separate half-lives (seconds) for rising and
// falling; a half-life of 0 jumps straight to the target.
class FilteredFloat
{
public:
    FilteredFloat(float i_RaiseStepFactor, float i_LowerStepFactor)
        : m_RaiseStepFactor(Sanitise(i_RaiseStepFactor)), m_LowerStepFactor(Sanitise(i_LowerStepFactor)) {}

    float position() const { return m_Position; }
    void SetPosition(float i_Position) { m_Position = i_Position; }
    float raiseStepFactor() const { return m_RaiseStepFactor; }
    float lowerStepFactor() const { return m_LowerStepFactor; }

    float Step(float i_Target, float i_DeltaTime)
    {
        const float halfLife = i_Target < m_Position ? m_LowerStepFactor : m_RaiseStepFactor;
        m_Position += (i_Target - m_Position) * Blend(i_DeltaTime, halfLife);
        return m_Position;
    }
    void Reset(float i_Position) { m_Position = i_Position; }

    // 1 - 2^(-dt / h), or 1 without a half-life.
    static float Blend(float i_DeltaTime, float i_HalfLife)
    {
        return i_HalfLife > 0.0f ? 1.0f - std::exp2(-i_DeltaTime / i_HalfLife) : 1.0f;
    }

private:
    static float Sanitise(float i_Factor) { return std::isnan(i_Factor) || i_Factor < 0.0f ? 0.0f : i_Factor; }

    float m_RaiseStepFactor;
    float m_LowerStepFactor;
    float m_Position = 0.0f;
};
