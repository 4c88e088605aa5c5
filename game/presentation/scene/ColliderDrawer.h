#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <optional>

// Developer aid: outlines its circle collider in the editor's drawing pass.
class ColliderDrawer : public Component
{
public:
    struct WireSphere
    {
        Vector3 centre;
        float radius = 0.0f;
        Color color;
    };

    bool m_DrawGizmos = false;
    Color m_Color{1, 1, 1, 1};

    // What the drawing pass draws: a wire sphere for a circle collider, nothing otherwise.
    std::optional<WireSphere> OnDrawGizmos() const;

protected:
    void Awake() override { m_Collider = GetComponent<Collider2D>(); }

private:
    WeakRef<Collider2D> m_Collider;
};
