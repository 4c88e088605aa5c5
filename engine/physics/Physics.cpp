/*
 * Finds the nearest collider along a world ray: each one visited is filtered by layer, tested with
 * the normalised direction and compared with the best hit so far.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

bool Physics::Raycast(Vector3 i_Origin, Vector3 i_Direction, RaycastHit& o_Hit, float i_MaxDistance, int i_LayerMask)
{
    const Vector3 direction = i_Direction.normalized();
    // The negated test also refuses a NaN distance.
    if (direction == Vector3::zero() || !(i_MaxDistance >= 0.0f))
        return false;
    bool found = false;
    RaycastHit best;
    // Walked class by class without gathering the colliders; ties go to the one created first.
    Engine::Get().ForEachObjectOfType<Collider>([&](Collider* i_Collider) {
        const int layer = i_Collider->gameObject()->layer();
        // The range check comes first because shifting by 32 or more is undefined. Mask 5 admits
        // layers 0 and 2.
        if (layer < 0 || layer > 31 || (static_cast<uint32_t>(i_LayerMask) & (1u << layer)) == 0)
            return;
        RaycastHit hit;
        if (!i_Collider->Raycast(i_Origin, direction, i_MaxDistance, hit))
            return;
        if (!found || hit.distance < best.distance ||
            (hit.distance == best.distance && Engine::CreatedBefore(i_Collider, best.collider)))
        {
            best = hit;
            found = true;
        }
    });
    // On a miss the caller's o_Hit stays untouched.
    if (found)
        o_Hit = best;
    return found;
}
