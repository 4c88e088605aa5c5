#pragma once
#include "engine/core/Math.h"

#include <array>

class UIWidget;

// Positions and anchors of an interface element. Anchors are fractions of the parent's
// rectangle: the lower corner (min x, min y) and the upper corner (max x, max y).
class RectTransformUtils
{
public:
    static Vector3 GetPosition3(const UIWidget& i_RectTransform);
    static Vector2 GetPosition2(const UIWidget& i_RectTransform);
    // Sets world x and y, keeping z.
    static void SetPosition(UIWidget& i_RectTransform, Vector2 i_Position);
    static void SetPosition(UIWidget& i_RectTransform, Vector3 i_Position);
    static void SetAnchor(UIWidget& i_RectTransform, float i_MinX, float i_MinY, float i_MaxX, float i_MaxY);
    // (min x, min y, max x, max y).
    static void SetAnchor(UIWidget& i_RectTransform, const std::array<float, 4>& i_Anchor);
};
