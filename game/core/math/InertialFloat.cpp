/*
 * Advances a damped spring by evaluating its exact solution instead of integrating it.
 * SetParameters turns stiffness and damping into coefficients, and the sign of m_C then selects
 * the under-damped, over-damped or critical formula in both ToVal and PredictAcceleration. For a
 * fixed target, one long step and several short ones agree up to rounding.
 */
#include "game/core/math/InertialFloat.h"

#include <cmath>

void InertialFloat::SetParameters(float i_K, float i_Damp)
{
    m_K = i_K;
    m_Damp = i_Damp;
    // The old coefficients may remain, because ToVal and PredictAcceleration test m_K before using
    // them.
    if (i_K == 0.0f)
        return;
    m_B = -0.5f * i_Damp;
    // K = 100 with damping 12 gives b = -6 and c = 64, so the frequency is 8 and p is 10. K = 9
    // with damping 10 gives b = -5 and c = -16, so the roots are -1 and -9.
    m_C = i_K - 0.25f * i_Damp * i_Damp;
    if (m_C > 0.0f)
    {
        // Under-damped: c is the angular frequency, (p, q) the polar form of (b, c).
        m_C = std::sqrt(m_C);
        m_P = std::sqrt(m_B * m_B + m_C * m_C);
        m_Q = std::atan2(m_C, m_B);
    }
    else if (m_C < 0.0f)
    {
        // Over-damped: p and q are the two real roots; c keeps its sign.
        const float root = std::sqrt(-m_C);
        m_P = m_B + root;
        m_Q = m_B - root;
    }
}

float InertialFloat::ToVal(float i_Target, float i_Time)
{
    if (m_K == 0.0f)
    {
        // Without stiffness the value jumps, leaving speed and acceleration as they were.
        m_Value = i_Target;
        return m_Value;
    }
    const float d = m_Value - i_Target;
    const float u = m_Speed;
    const float t = i_Time;
    float y = 0.0f;
    float dy = 0.0f;
    if (m_C > 0.0f)
    {
        // Chosen so that at t = 0 the solution returns displacement d and speed u.
        const float x = (u - m_B * d) / m_C;
        const float a = std::sqrt(d * d + x * x);
        const float phi = std::atan2(d, x);
        const float e = std::exp(m_B * t);
        y = a * e * std::sin(m_C * t + phi);
        dy = a * m_P * e * std::sin(m_C * t + phi + m_Q);
    }
    else if (m_C < 0.0f)
    {
        // The weights solve c1 + c2 = d and p * c1 + q * c2 = u.
        const float c1 = (u - m_Q * d) / (m_P - m_Q);
        const float c2 = (m_P * d - u) / (m_P - m_Q);
        const float ep = std::exp(m_P * t);
        const float eq = std::exp(m_Q * t);
        y = c1 * ep + c2 * eq;
        dy = m_P * c1 * ep + m_Q * c2 * eq;
    }
    else
    {
        const float lambda = 0.5f * m_Damp;
        const float f = u + lambda * d;
        const float e = std::exp(-lambda * t);
        y = (d + f * t) * e;
        dy = (f - lambda * (d + f * t)) * e;
    }
    // A step of no time has no mean acceleration: take the acceleration at that instant.
    m_Acceleration = t != 0.0f ? (dy - u) / t : PredictAcceleration(i_Target);
    m_Value = i_Target + y;
    m_Speed = dy;
    return m_Value;
}

float InertialFloat::PredictAcceleration(float i_Target) const
{
    if (m_K == 0.0f)
        return 0.0f;
    const float d = m_Value - i_Target;
    const float u = m_Speed;
    if (m_C > 0.0f)
    {
        const float x = (u - m_B * d) / m_C;
        const float a = std::sqrt(d * d + x * x);
        const float phi = std::atan2(d, x);
        return a * m_P * (m_C * std::cos(phi + m_Q) + m_B * std::sin(phi + m_Q));
    }
    if (m_C < 0.0f)
    {
        const float c1 = (u - m_Q * d) / (m_P - m_Q);
        const float c2 = (m_P * d - u) / (m_P - m_Q);
        return m_P * m_P * c1 + m_Q * m_Q * c2;
    }
    // Here damping squared over 4 takes the place of K, which it equals at critical damping.
    return -m_Damp * u - 0.25f * m_Damp * m_Damp * d;
}
