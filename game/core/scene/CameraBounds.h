#pragma once
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Keeps an orthographic camera's view inside the rectangle of two corner objects.
class CameraBounds : public Component
{
public:
    WeakRef<Camera> cameraComponent;
    WeakRef<SceneObject> upperLeft;
    WeakRef<SceneObject> bottomRight;
    float MinX = -10.0f;
    float MaxX = 10.0f;
    float MinY = -10.0f;
    float MaxY = 10.0f;

protected:
    void Start() override;
    void LateUpdate() override;
};
