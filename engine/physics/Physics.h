#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

// Ray casts over the active, enabled 3D colliders of the loaded scenes. Layers filter as
// the 2D queries do: bit n of the mask admits objects on layer n.
namespace Physics
{
inline constexpr int kAllLayers = -1;
inline constexpr float kInfinity = 3.0e38f;

// The nearest hit along the ray within i_MaxDistance (a zero direction meets nothing; the
// direction need not have unit length). Equal distances keep the collider created first.
bool Raycast(Vector3 i_Origin, Vector3 i_Direction, RaycastHit& o_Hit, float i_MaxDistance = kInfinity,
             int i_LayerMask = kAllLayers);
}
