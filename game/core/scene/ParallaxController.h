#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <vector>

// Moves background layers against the main camera's horizontal motion, each by a scale that
// grows with its depth.
class ParallaxController : public Component
{
public:
    std::vector<WeakRef<SceneObject>> backgrounds;
    float minZ = 0.0f;
    float maxZ = 10.0f;
    float parallaxScaleAtMinZ = 0.0f;
    float parallaxScaleAtMaxZ = 1.0f;
    float linearityFactor = 1.0f;
    float smoothing = 8.0f;
    float maxDistance = 15.0f;
    WeakRef<SceneObject> m_CameraTransform;
    Vector3 m_PreviousCameraPosition = {};

    float EvaluateParallaxScale(float i_Z) const;

protected:
    void Start() override;
    void Update() override;
};
