#pragma once
#include "engine/core/Math.h"

class Collider2D;

// Queries over the active, enabled 2D colliders of the loaded scenes.
namespace Physics2D
{
inline constexpr int kAllLayers = -1;

// The first collider (in creation order) on a layer of the mask that overlaps the circle.
Collider2D* OverlapCircle(Vector2 i_Point, float i_Radius, int i_LayerMask = kAllLayers);
}
