#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

// Triangles with texture coordinates, in the owner's local space.
struct Mesh
{
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv; // one per vertex, or empty
    std::vector<uint32_t> triangles; // three vertex indices per triangle

    // The unit quad on the local x-y plane, centred on the origin and facing -z (towards a
    // viewer in front of it): texture coordinates (0, 0) at the bottom left, (1, 1) top right.
    static std::shared_ptr<const Mesh> Quad();
};
