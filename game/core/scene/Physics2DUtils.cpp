/*
 * Picks the bounds by the collider's actual type and passes half sizes: a 4 by 2 box gives (2, 1,
 * 0), a circle of radius 3 gives (3, 3, 0). Negative sizes count by their absolute value.
 */
#include "game/core/scene/Physics2DUtils.h"

#include "engine/physics2d/Collider2D.h"

#include <cmath>

Bounds Physics2DUtils::BoundsOf(const Collider2D* i_Collider)
{
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(i_Collider))
        return {Vector3::zero(), Vector3(std::fabs(box->size.x) * 0.5f, std::fabs(box->size.y) * 0.5f, 0.0f)};
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(i_Collider))
    {
        const float r = std::fabs(circle->radius);
        return {Vector3::zero(), Vector3(r, r, 0.0f)};
    }
    return {};
}
