/*
 * Eases x and y separately towards the target, each only while its distance exceeds its own
 * margin. The velocity members carry SmoothDamp's speed from one frame to the next.
 */
#include "game/core/scene/CameraFollow.h"

#include "engine/core/Engine.h"
#include "engine/core/SmoothDamp.h"

#include <cmath>
#include <limits>

bool CameraFollow::CheckXMargin() const
{
    return target && std::fabs(transform().position().x - target->transform().position().x) > xMargin;
}

bool CameraFollow::CheckYMargin() const
{
    return target && std::fabs(transform().position().y - target->transform().position().y) > yMargin;
}

void CameraFollow::LateUpdate()
{
    if (!target)
        return;
    const Vector3 own = transform().position();
    const Vector3 goal = target->transform().position();
    const float dt = Time::deltaTime();
    // An infinite maximum speed leaves smoothTime alone to set the pace.
    const float inf = std::numeric_limits<float>::infinity();
    float x = own.x;
    float y = own.y;
    // Easing stops once the gap is within the margin, so the object comes to rest near the target,
    // not on it.
    if (CheckXMargin())
        x = SmoothDamp(own.x, goal.x, xVelocity, smoothTime, inf, dt);
    if (CheckYMargin())
        y = SmoothDamp(own.y, goal.y, yVelocity, smoothTime, inf, dt);
    transform().SetPosition({x, y, own.z});
}
