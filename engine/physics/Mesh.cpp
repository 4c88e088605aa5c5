/*
 * Builds one quad on the first call and shares it with later callers.
 */
#include "engine/physics/Mesh.h"

std::shared_ptr<const Mesh> Mesh::Quad()
{
    static const std::shared_ptr<const Mesh> quad = [] {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
        m->uv = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
        // Both triangles wind so that their edge cross product points to -z.
        m->triangles = {0, 3, 1, 3, 0, 2};
        return std::shared_ptr<const Mesh>(std::move(m));
    }();
    return quad;
}
