#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Keeps its object at one point of the screen: `relative` (0..1 of the screen's width and
// height from the bottom left) plus `offset` pixels. A screen lays the widgets of a corner or
// an edge out under such a node, so a narrow or a wide screen keeps them at that edge instead
// of cutting them off or leaving them in the middle. The place is set when the object is shown
// and again each frame after the frame's callbacks, before drawing and the next hit test; so
// whatever moves a group by itself (a scroll view, a position tween) sits on a child.
class UIScreenAnchor : public Component
{
public:
    Vector2 relative{0.5f, 0.5f};
    Vector2 offset;

    void Set(Vector2 i_Relative, Vector2 i_Offset = {})
    {
        relative = i_Relative;
        offset = i_Offset;
        Apply();
    }
    // Moves the object to its point now.
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
