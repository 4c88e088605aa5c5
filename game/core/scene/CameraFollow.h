#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Eases its object towards a target once the target leaves a dead zone around it.
class CameraFollow : public Component
{
public:
    WeakRef<SceneObject> target;
    float xMargin = 1.0f;
    float yMargin = 1.0f;
    float smoothTime = 0.5f;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;

    // An absent target is ignored.
    void SetTarget(SceneObject* i_Target)
    {
        if (i_Target)
            target = i_Target;
    }
    bool CheckXMargin() const;
    bool CheckYMargin() const;

protected:
    void LateUpdate() override;
};
