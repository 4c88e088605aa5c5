#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Component.h"

#include <functional>

enum class Corner
{
    topLeft = 0,
    topRight = 1,
    bottomLeft = 2,
    bottomRight = 3,
};

// Developer aid: moves box B so that its chosen corner meets the chosen corner of box A.
// Runs in each frame in which the trigger key is down.
class AdjustBoxColliderHelper : public Component
{
public:
    WeakRef<BoxCollider2D> m_A;
    Corner m_CornerA = Corner::topLeft;
    WeakRef<BoxCollider2D> m_B;
    Corner m_CornerB = Corner::topLeft;
    // Whether the key "A" is down this frame; the input layer supplies it.
    std::function<bool()> m_IsTriggerPressed;

    // Where B's object goes.
    Vector2 ComputePosition() const;
    // Moves B's object (when B exists) and logs the result.
    Vector2 Adjust();

protected:
    void Update() override;
};
