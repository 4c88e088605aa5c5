/*
 * Yields a wire sphere only when drawing is switched on and the collider found in Awake is a
 * circle.
 */
#include "game/presentation/scene/ColliderDrawer.h"

#include "engine/scene/Transform.h"

std::optional<ColliderDrawer::WireSphere> ColliderDrawer::OnDrawGizmos() const
{
    if (!m_DrawGizmos)
        return std::nullopt;
    // The cast gives null for a missing collider as well as for another shape, so one test covers
    // both.
    const auto* circle = dynamic_cast<const CircleCollider2D*>(m_Collider.Get());
    if (!circle)
        return std::nullopt;
    return WireSphere{circle->transform().position(), circle->radius, m_Color};
}
