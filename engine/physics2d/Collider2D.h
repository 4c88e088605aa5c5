#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// A 2D collider shape on the object's X-Y plane, placed by the object's transform
// (position, rotation about z, scale) and its own offset.
class Collider2D : public Component
{
public:
    Vector2 offset = {};

    // Whether the shape overlaps the circle of that world centre and radius.
    virtual bool OverlapsCircle(Vector2 i_WorldCentre, float i_Radius) const = 0;

protected:
    // The point in the shape's own frame (offset not yet removed), scaled back to local units.
    Vector2 ToLocal(Vector2 i_World) const;
    // The larger absolute scale of x and y, to bring a world radius into local units.
    float LocalScale() const;
};

class BoxCollider2D : public Collider2D
{
public:
    KS_CLONEABLE(BoxCollider2D)
    Vector2 size = Vector2::one();

    bool OverlapsCircle(Vector2 i_WorldCentre, float i_Radius) const override;
};

class CircleCollider2D : public Collider2D
{
public:
    KS_CLONEABLE(CircleCollider2D)
    float radius = 0.5f;

    bool OverlapsCircle(Vector2 i_WorldCentre, float i_Radius) const override;
};
