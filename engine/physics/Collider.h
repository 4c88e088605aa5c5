#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

class Collider;

// The nearest point where a ray meets a collider.
struct RaycastHit
{
    Collider* collider = nullptr;
    Vector3 point = {};
    Vector3 normal = {};
    float distance = 0.0f;
    // Texture coordinates of the point on a mesh collider's surface; (0, 0) on other shapes.
    Vector2 textureCoord = {};

    SceneObject* gameObject() const;
};

// A 3D collider shape placed by its object's transform (position, rotation, scale).
class Collider : public Component
{
public:
    // Where the world ray first meets the shape within i_MaxDistance (along a unit direction).
    virtual bool Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit) const = 0;

protected:
    // The shape's own-frame hit (point, normal) brought back into the world and measured.
    bool FinishHit(Vector3 i_Origin, Vector3 i_LocalPoint, Vector3 i_LocalNormal, Vector2 i_Uv, float i_MaxDistance,
                   RaycastHit& o_Hit) const;
};

// A box by centre and size in local units.
class BoxCollider : public Collider
{
public:
    KS_CLONEABLE(BoxCollider)
    Vector3 center = {};
    Vector3 size = Vector3::one();

    bool Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit) const override;
};

// A mesh's triangles, met from either side; reports texture coordinates.
class MeshCollider : public Collider
{
public:
    KS_CLONEABLE(MeshCollider)
    std::shared_ptr<const Mesh> sharedMesh = Mesh::Quad();

    bool Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit) const override;
};
