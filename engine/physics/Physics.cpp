#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

bool Physics::Raycast(Vector3 i_Origin, Vector3 i_Direction, RaycastHit& o_Hit, float i_MaxDistance, int i_LayerMask)
{
    const Vector3 direction = i_Direction.normalized();
    if (direction == Vector3::zero() || !(i_MaxDistance >= 0.0f))
        return false;
    bool found = false;
    RaycastHit best;
    for (Collider* collider : Engine::Get().FindObjectsOfType<Collider>())
    {
        const int layer = collider->gameObject()->layer();
        if (layer < 0 || layer > 31 || (static_cast<uint32_t>(i_LayerMask) & (1u << layer)) == 0)
            continue;
        RaycastHit hit;
        if (collider->Raycast(i_Origin, direction, i_MaxDistance, hit) && (!found || hit.distance < best.distance))
        {
            best = hit;
            found = true;
        }
    }
    if (found)
        o_Hit = best;
    return found;
}
