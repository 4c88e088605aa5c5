/*
 * Evaluates a cubic Bezier curve and its derivative. The static functions take the four control
 * points directly, while GetDataAtTime reads them from the linked objects and also serves the
 * position-only and tangent-only queries.
 */
#include "game/presentation/scene/BezierSpline.h"

Vector3 BezierSpline::Position(Vector3 i_A, Vector3 i_H1, Vector3 i_H2, Vector3 i_B, float i_T)
{
    const float t = i_T;
    const float u = 1.0f - t;
    // The weights add up to 1: t 0 gives i_A, t 1 gives i_B, and 0.5 gives weights 0.125, 0.375,
    // 0.375 and 0.125.
    return i_A * (u * u * u) + i_H1 * (3.0f * t * u * u) + i_H2 * (3.0f * t * t * u) + i_B * (t * t * t);
}

Vector3 BezierSpline::Tangent(Vector3 i_A, Vector3 i_H1, Vector3 i_H2, Vector3 i_B, float i_T)
{
    const float t = i_T;
    const float u = 1.0f - t;
    // The derivative of Position by t; at t 0 it is three times i_H1 - i_A.
    return (i_H1 - i_A) * (3.0f * u * u) + (i_H2 - i_H1) * (6.0f * t * u) + (i_B - i_H2) * (3.0f * t * t);
}

bool BezierSpline::GetDataAtTime(float i_T, Vector3& o_Position, Vector3& o_Tangent) const
{
    // Written before the check, so a false return still leaves defined outputs.
    o_Position = Vector3::zero();
    o_Tangent = Vector3::forward();
    if (!m_NodeA || !m_HandleA || !m_NodeB || !m_HandleB)
        return false;
    const Vector3 a = m_NodeA->transform().position();
    const Vector3 h1 = m_HandleA->transform().position();
    const Vector3 h2 = m_HandleB->transform().position();
    const Vector3 b = m_NodeB->transform().position();
    o_Position = Position(a, h1, h2, b, i_T);
    o_Tangent = Tangent(a, h1, h2, b, i_T);
    return true;
}

bool BezierSpline::GetPositionAtTime(float i_T, Vector3& o_Position) const
{
    Vector3 tangent;
    return GetDataAtTime(i_T, o_Position, tangent);
}

bool BezierSpline::GetTangentAtTime(float i_T, Vector3& o_Tangent) const
{
    Vector3 position;
    return GetDataAtTime(i_T, position, o_Tangent);
}
