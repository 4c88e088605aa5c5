/*
 * Shifts each background sideways by a share of the camera's x movement since the last update.
 * Awake finds the main camera, Start records its position as the baseline, and Update measures
 * against that baseline and then moves it on.
 */
#include "game/core/scene/BackgroundParallax.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <algorithm>

void BackgroundParallax::Awake()
{
    if (Camera* camera = Camera::main())
        cam = camera->gameObject();
}

void BackgroundParallax::Start()
{
    if (SceneObject* camera = cam.Get())
        previousCamPos = camera->transform().position();
}

void BackgroundParallax::Update()
{
    SceneObject* camera = cam.Get();
    if (!camera)
        return;
    const Vector3 cameraPosition = camera->transform().position();
    const float parallax = (previousCamPos.x - cameraPosition.x) * parallaxScale;
    // The upper limit of 1 keeps a long frame from overshooting the target.
    const float blend = std::clamp(smoothing * Time::deltaTime(), 0.0f, 1.0f);
    for (size_t i = 0; i < backgrounds.size(); ++i)
    {
        SceneObject* background = backgrounds[i].Get();
        if (!background)
            continue;
        Vector3 p = background->transform().position();
        // With a reduction factor of 0.5, layers 0, 1 and 2 scale the shift by 1, 1.5 and 2.
        const float targetX = p.x + parallax * (static_cast<float>(i) * parallaxReductionFactor + 1.0f);
        p.x = p.x + (targetX - p.x) * blend;
        background->transform().SetPosition(p);
    }
    previousCamPos = cameraPosition;
}
