/*
 * Moves the listed backgrounds sideways in proportion to the camera's x movement, using a scale
 * interpolated from each one's z. Start records the camera and its position, and Update does
 * nothing while no camera is held.
 */
#include "game/core/scene/ParallaxController.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace
{
float Clamp01(float i_V) { return std::clamp(i_V, 0.0f, 1.0f); }
}

float ParallaxController::EvaluateParallaxScale(float i_Z) const
{
    // minZ and maxZ must differ, as their difference is the divisor. With 0 and 10, z 5 gives 0.5,
    // which a linearityFactor of 2 turns into 0.25, a quarter of the way between the two scales.
    const float u = Clamp01((i_Z - minZ) / (maxZ - minZ));
    const float v = Clamp01(std::pow(u, linearityFactor));
    return parallaxScaleAtMinZ + (parallaxScaleAtMaxZ - parallaxScaleAtMinZ) * v;
}

void ParallaxController::Start()
{
    if (Camera* camera = Camera::main())
    {
        m_CameraTransform = camera->gameObject();
        m_PreviousCameraPosition = camera->transform().position();
    }
}

void ParallaxController::Update()
{
    SceneObject* camera = m_CameraTransform.Get();
    if (!camera)
        return;
    const Vector3 cameraPosition = camera->transform().position();
    const float moved = m_PreviousCameraPosition.x - cameraPosition.x;
    for (const WeakRef<SceneObject>& entry : backgrounds)
    {
        SceneObject* background = entry.Get();
        if (!background)
            continue;
        Vector3 p = background->transform().position();
        // A skipped background does not catch up later, because the baseline still moves on below.
        if (std::fabs(cameraPosition.x - p.x) >= maxDistance)
            continue;
        const float targetX = p.x + moved * EvaluateParallaxScale(p.z);
        // Smoothing of 0 or less jumps straight to the target.
        p.x = smoothing > 0.0f ? p.x + (targetX - p.x) * Clamp01(smoothing * Time::deltaTime()) : targetX;
        background->transform().SetPosition(p);
    }
    m_PreviousCameraPosition = cameraPosition;
}
