#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIComponent.h"

class Transform;
class SceneObject;
class UIPanel;

// One edge of a widget measured from another object's rectangle: the edge sits at
// `relative` (0..1) of the target's extent along the axis plus `absolute` pixels.
struct UIAnchor
{
    WeakRef<SceneObject> target;
    float relative = 0.0f;
    int absolute = 0;

    bool isSet() const { return static_cast<bool>(target); }
};

// Something drawn: a rectangle of a size around a pivot at its object's position, with
// depth (higher draws on top), colour and alpha. Positions are screen pixels from the
// bottom left; the world position of the object is the pivot point.
class UIWidget : public UIComponent
{
public:
    KS_CLONEABLE(UIWidget)
    std::string_view uiKind() const override { return "Widget"; }
    void DumpFields(std::string& o_Out) const override;

    int depth = 0;
    float alpha = 1.0f;
    Color color = Color::white();
    int width = 100;
    int height = 100;
    Vector2 pivot{0.5f, 0.5f};
    // A widget without a button that still stops presses from reaching what lies below.
    bool blocksInput = false;

    UIAnchor leftAnchor;
    UIAnchor rightAnchor;
    UIAnchor bottomAnchor;
    UIAnchor topAnchor;
    bool isAnchored() const { return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet(); }
    // All four edges measured from one object.
    void SetAnchor(SceneObject* i_Target, float i_Left, float i_Bottom, float i_Right, float i_Top);

    void SetDimensions(int i_Width, int i_Height)
    {
        width = i_Width;
        height = i_Height;
    }
    float finalAlpha() const { return FinalAlphaOf(gameObject()); }
    Color finalColor() const
    {
        Color c = color;
        c.a *= finalAlpha();
        return c;
    }
    // The nearest panel at or above this widget.
    UIPanel* panel() const;
    // Rectangle on screen, anchors applied.
    Rect screenRect() const;
    // Drawing order and hit order: the outermost panel's depth first, then the nearest
    // panel's, then the widget's.
    long long drawOrder() const;

    // Rectangle of any object: its widget's, its panel's, else the whole screen.
    static Rect RectOf(const SceneObject* i_Object);

private:
    friend class UIEventSystem;
    // The hit test's list of widgets holds every registered widget, in creation order.
    void OnEngineRegistered() final;
    void OnEngineDestroyed() final;
    // Where it sits in that list; a copy starts outside it.
    struct HitListSlot
    {
        static constexpr size_t kNone = static_cast<size_t>(-1);
        size_t index = kNone;
        HitListSlot() = default;
        HitListSlot(const HitListSlot&) {}
        HitListSlot& operator=(const HitListSlot&) { return *this; }
    };
    HitListSlot m_HitListSlot;
};
