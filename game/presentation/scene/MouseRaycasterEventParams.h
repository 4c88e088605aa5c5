#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

enum class MouseRaycasterEventType
{
    OnEnterEvent = 0,
    OnExitEvent = 1,
};

// The pointer entering or leaving an object: the world point's x and y, and the object.
class MouseRaycasterEventParams
{
public:
    MouseRaycasterEventParams(MouseRaycasterEventType i_EventType, Vector2 i_Position, SceneObject* i_TargetObject)
        : m_EventType(i_EventType), m_Position(i_Position), m_TargetObject(i_TargetObject) {}

    MouseRaycasterEventType eventType() const { return m_EventType; }
    Vector2 position() const { return m_Position; }
    SceneObject* targetObject() const { return m_TargetObject.Get(); }

private:
    MouseRaycasterEventType m_EventType;
    Vector2 m_Position;
    WeakRef<SceneObject> m_TargetObject;
};
