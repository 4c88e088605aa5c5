/*
 * Scans the colliders one by one and returns the first that passes both the layer mask and its own
 * shape test, or null.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SceneObject.h"

Collider2D* Physics2D::OverlapCircle(Vector2 i_Point, float i_Radius, int i_LayerMask)
{
    for (Collider2D* collider : Engine::Get().FindObjectsOfType<Collider2D>())
    {
        const int layer = collider->gameObject()->layer();
        // The range check must come before the shift, since shifting by a negative count or by 32
        // and more is undefined.
        if (layer < 0 || layer > 31 || (static_cast<uint32_t>(i_LayerMask) & (1u << layer)) == 0)
            continue;
        if (collider->OverlapsCircle(i_Point, i_Radius))
            return collider;
    }
    return nullptr;
}
