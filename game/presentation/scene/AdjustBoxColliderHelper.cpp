/*
 * Computes a position for box B's object from a corner point of box A and the offset of B's own
 * corner, then moves the object there and logs the result. Read first copies each collider into a
 * plain Box, so the corner functions work on values alone. Update repeats this in each frame in
 * which the trigger function returns true.
 */
#include "game/presentation/scene/AdjustBoxColliderHelper.h"

#include "base/Invariant.h"
#include "engine/core/Log.h"
#include "game/core/scene/TransformExtensions.h"
#include "game/core/math/Vector2Extensions.h"

#include <cmath>

namespace
{
struct Box
{
    Vector2 position;
    Vector2 size;
    Vector2 centre;
    float rotation = 0.0f;
};

Box Read(const BoxCollider2D* i_Box)
{
    // A missing collider yields a default Box, so ComputePosition needs no null checks.
    if (!i_Box)
        return {};
    float angle = std::fmod(i_Box->transform().localEulerAngles().z, 360.0f);
    // std::fmod keeps the sign of its first argument: -450 becomes -90, and the added turn makes
    // it 270.
    if (angle < 0.0f)
        angle += 360.0f;
    return {TransformExtensions::GetPositionXY(i_Box->transform()), i_Box->size, i_Box->offset, angle};
}

Vector2 WorldCorner(const Box& i_Box, Corner i_Corner)
{
    const Vector2 topRight = i_Box.position + Vector2Extensions::Rotate(i_Box.size / 2.0f, i_Box.rotation);
    const Vector2 bottomLeft = i_Box.position + Vector2Extensions::Rotate(-i_Box.size / 2.0f, i_Box.rotation);
    switch (i_Corner)
    {
    case Corner::topLeft: return {bottomLeft.x, topRight.y};
    case Corner::topRight: return topRight;
    case Corner::bottomLeft: return bottomLeft;
    case Corner::bottomRight: return {topRight.x, bottomLeft.y};
    }
    return {};
}

Vector2 LocalCorner(const Box& i_Box, Corner i_Corner)
{
    // Corners are half a size away from the centre, before rotation: size (2, 4) and centre (1, 0)
    // put topLeft at (0, 2).
    const float hx = i_Box.size.x / 2.0f;
    const float hy = i_Box.size.y / 2.0f;
    switch (i_Corner)
    {
    case Corner::topLeft: return i_Box.centre + Vector2{-hx, hy};
    case Corner::topRight: return i_Box.centre + Vector2{hx, hy};
    case Corner::bottomLeft: return i_Box.centre + Vector2{-hx, -hy};
    case Corner::bottomRight: return i_Box.centre + Vector2{hx, -hy};
    }
    return {};
}
}

Vector2 AdjustBoxColliderHelper::ComputePosition() const
{
    const Box a = Read(m_A.Get());
    const Box b = Read(m_B.Get());
    const Vector2 cornerPoint = WorldCorner(a, m_CornerA);
    // The corner is rotated as a vector from the object's origin, so the collider's own centre
    // offset turns with it.
    const Vector2 offset = Vector2Extensions::Rotate(LocalCorner(b, m_CornerB), b.rotation);
    // Adding the offset back to the result gives cornerPoint: (5, 3) less (1, 2) places the object
    // at (4, 1).
    return cornerPoint - offset;
}

Vector2 AdjustBoxColliderHelper::Adjust()
{
    const Vector2 result = ComputePosition();
    // Without B nothing moves, but the computed value is still logged and returned. The move sets
    // z to 0, whatever depth the object had.
    if (BoxCollider2D* b = m_B.Get())
        b->transform().SetPosition({result.x, result.y, 0.0f});
    Log::Info("[AdjustBoxColliderHelper] (" + Invariant::FormatFixed(result.x, 2) + ", " + Invariant::FormatFixed(result.y, 2) + ")");
    return result;
}

void AdjustBoxColliderHelper::Update()
{
    // Calling an empty std::function throws, hence the test before the call.
    if (m_IsTriggerPressed && m_IsTriggerPressed())
        Adjust();
}
