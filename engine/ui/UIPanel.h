#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIComponent.h"

// The root of a group of widgets: alpha and depth for all of them, and an optional clip
// region (relative to the panel's position) that scroll views move through clipOffset.
class UIPanel : public UIComponent
{
public:
    KS_CLONEABLE(UIPanel)
    std::string_view uiKind() const override { return "Panel"; }
    void DumpFields(std::string& o_Out) const override;

    float alpha = 1.0f;
    int depth = 0;
    bool clipping = false;
    Rect baseClipRegion; // centre-less: x, y of the lower left corner, size, around the panel's position
    Vector2 clipOffset;

    float finalAlpha() const { return FinalAlphaOf(gameObject()); }
    // The visible region on screen: the clip region when clipping, else the whole screen.
    Rect clipRect() const;
    bool IsVisible(Vector2 i_ScreenPoint) const { return clipRect().Contains(i_ScreenPoint); }
};
