#pragma once
#include "engine/physics2d/Bounds.h"

class Collider2D;

class Physics2DUtils
{
public:
    // The shape's bounds in the collider's own space, centred on its origin (offset not
    // applied), z extent 0; empty bounds for other shapes or none.
    static Bounds BoundsOf(const Collider2D* i_Collider);
};
