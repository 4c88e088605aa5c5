#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <vector>

// Moves background layers against the main camera's horizontal motion, each further layer
// by a larger share.
class BackgroundParallax : public Component
{
public:
    std::vector<WeakRef<SceneObject>> backgrounds;
    float parallaxScale = 0.0f;
    float parallaxReductionFactor = 0.0f;
    float smoothing = 0.0f;
    WeakRef<SceneObject> cam;
    Vector3 previousCamPos = {};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
