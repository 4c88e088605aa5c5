/*
 * Passes a widget's positions straight to and from its transform, and its anchors to the widget
 * itself. Both SetAnchor overloads end in one call that anchors against the parent of the widget's
 * own object.
 */
#include "game/core/scene/RectTransformUtils.h"

#include "engine/ui/UIWidget.h"

Vector3 RectTransformUtils::GetPosition3(const UIWidget& i_RectTransform)
{
    return i_RectTransform.transform().position();
}

Vector2 RectTransformUtils::GetPosition2(const UIWidget& i_RectTransform)
{
    const Vector3 p = GetPosition3(i_RectTransform);
    return {p.x, p.y};
}

void RectTransformUtils::SetPosition(UIWidget& i_RectTransform, Vector2 i_Position)
{
    // The transform takes all three coordinates at once, so the current z is read first and
    // written back.
    const Vector3 p = GetPosition3(i_RectTransform);
    i_RectTransform.transform().SetPosition({i_Position.x, i_Position.y, p.z});
}

void RectTransformUtils::SetPosition(UIWidget& i_RectTransform, Vector3 i_Position)
{
    i_RectTransform.transform().SetPosition(i_Position);
}

void RectTransformUtils::SetAnchor(UIWidget& i_RectTransform, float i_MinX, float i_MinY, float i_MaxX, float i_MaxY)
{
    // The parent is looked up at the time of the call, so re-parent the object before anchoring
    // it.
    i_RectTransform.SetAnchor(i_RectTransform.gameObject()->parent(), i_MinX, i_MinY, i_MaxX, i_MaxY);
}

void RectTransformUtils::SetAnchor(UIWidget& i_RectTransform, const std::array<float, 4>& i_Anchor)
{
    SetAnchor(i_RectTransform, i_Anchor[0], i_Anchor[1], i_Anchor[2], i_Anchor[3]);
}
