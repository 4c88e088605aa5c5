#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// A 2D physics body: only the velocity the steering code reads; nothing integrates it.
class Rigidbody2D : public Component
{
public:
    KS_CLONEABLE(Rigidbody2D)
    Vector2 velocity = {};
};
