#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Places its object on a cubic Bezier curve at a time 0..1, each frame.
class BezierFollower : public Component
{
public:
    KS_CLONEABLE(BezierFollower)

    WeakRef<SceneObject> nodeA;
    WeakRef<SceneObject> handleA;
    WeakRef<SceneObject> nodeB;
    WeakRef<SceneObject> handleB;

    float position() const { return m_Time; }
    void SetPosition(float i_Time) { m_Time = i_Time < 0.0f ? 0.0f : (i_Time > 1.0f ? 1.0f : i_Time); }

protected:
    void Update() override;

private:
    float m_Time = 0.0f;
};
