#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// A cubic Bezier curve from node A to node B, shaped by a handle next to each node.
class BezierSpline : public Component
{
public:
    KS_CLONEABLE(BezierSpline)

    WeakRef<SceneObject> m_NodeA;
    WeakRef<SceneObject> m_HandleA;
    WeakRef<SceneObject> m_NodeB;
    WeakRef<SceneObject> m_HandleB;

    // False, with position zero and tangent (0, 0, 1), when a node or handle is missing.
    // t is not clamped. The tangent is not normalised.
    bool GetDataAtTime(float i_T, Vector3& o_Position, Vector3& o_Tangent) const;
    bool GetPositionAtTime(float i_T, Vector3& o_Position) const;
    bool GetTangentAtTime(float i_T, Vector3& o_Tangent) const;

    static Vector3 Position(Vector3 i_A, Vector3 i_H1, Vector3 i_H2, Vector3 i_B, float i_T);
    static Vector3 Tangent(Vector3 i_A, Vector3 i_H1, Vector3 i_H2, Vector3 i_B, float i_T);
};
