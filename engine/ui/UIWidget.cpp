/*
 * Works out how widgets and panels appear on screen: alpha, drawing order and rectangle, each
 * computed from the object tree on every call rather than stored. Alpha multiplies up through the
 * parents, while rectangles follow anchors from target to target, with screenRect and RectOf
 * calling each other until a widget without anchors, a panel or the screen ends the chain. Anchors
 * must therefore never lead back to the widget they start from. Widgets also join the engine's
 * hit-test list on registration and leave it on destruction.
 */
#include "engine/ui/UIWidget.h"

#include "base/Invariant.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"

float UIComponent::ApplyOwnAlpha(const SceneObject* i_Object, float i_Alpha)
{
    // A disabled widget or panel does not count. An object with both enabled is dimmed by both.
    if (const auto* w = i_Object->GetComponent<UIWidget>(); w && w->enabled())
        i_Alpha *= w->alpha;
    if (const auto* p = i_Object->GetComponent<UIPanel>(); p && p->enabled())
        i_Alpha *= p->alpha;
    return i_Alpha;
}

float UIComponent::FinalAlphaOf(const SceneObject* i_Object)
{
    float alpha = 1.0f;
    // The walk starts at the object itself: a widget at 0.5 under a panel at 0.8 ends at 0.4.
    for (const SceneObject* o = i_Object; o; o = o->parent())
        alpha = ApplyOwnAlpha(o, alpha);
    return alpha;
}

void UIWidget::SetAnchor(SceneObject* i_Target, float i_Left, float i_Bottom, float i_Right, float i_Top)
{
    // Fractions 0, 0, 1, 1 make the widget cover the target exactly, as the pixel offsets are
    // reset to 0.
    leftAnchor = {i_Target, i_Left, 0};
    bottomAnchor = {i_Target, i_Bottom, 0};
    rightAnchor = {i_Target, i_Right, 0};
    topAnchor = {i_Target, i_Top, 0};
}

UIPanel* UIWidget::panel() const { return gameObject() ? gameObject()->GetComponentInParent<UIPanel>() : nullptr; }

long long UIWidget::drawOrder() const
{
    // A root's panel orders whole interfaces (the persistent one's dialogs over a scene's
    // screens), the nearest panel the groups inside one (the root's own widgets at 0 among
    // them), the widget's depth the widgets of a group. Each level keeps within +-2^19, so the
    // sum orders them one after the other.
    const UIPanel* nearest = panel();
    const UIPanel* outermost = nearest;
    // The walk goes on to the top of the tree, so the last panel found is the outermost.
    for (const SceneObject* o = nearest ? nearest->gameObject()->parent() : nullptr; o; o = o->parent())
        if (const auto* p = o->GetComponent<UIPanel>())
            outermost = p;
    constexpr long long kLevel = 1LL << 20;
    const long long outer = outermost ? outermost->depth : 0;
    // A panel that is both nearest and outermost counts once, on the outer level.
    const long long inner = nearest && nearest != outermost ? nearest->depth : 0;
    // One step of panel depth is worth 1,048,576 widget steps, so a widget at 500 in a panel at 0
    // stays below one at 0 in a sibling panel at 1.
    return (outer * kLevel + inner) * kLevel + depth;
}

Rect UIWidget::screenRect() const
{
    const Transform& t = gameObject()->transform();
    const Vector3 position = t.position();
    const Vector3 scale = t.lossyScale();
    const float w = static_cast<float>(width) * scale.x;
    const float h = static_cast<float>(height) * scale.y;
    // A width of 100 with pivot 0.5 at x 300 spans 250 to 350.
    float left = position.x - pivot.x * w;
    float right = left + w;
    float bottom = position.y - pivot.y * h;
    float top = bottom + h;
    auto edge = [](const UIAnchor& i_Anchor, float i_From, float i_Extent) {
        // Relative 1 and absolute -10 on a target 200 wide starting at 100 give 290.
        return i_From + i_Anchor.relative * i_Extent + static_cast<float>(i_Anchor.absolute);
    };
    // A set anchor replaces just its own edge. The opposite edge keeps its place from position and
    // size, so anchoring one side stretches the widget instead of moving it.
    if (leftAnchor.isSet())
    {
        const Rect r = RectOf(leftAnchor.target.Get());
        left = edge(leftAnchor, r.x, r.width);
    }
    if (rightAnchor.isSet())
    {
        const Rect r = RectOf(rightAnchor.target.Get());
        right = edge(rightAnchor, r.x, r.width);
    }
    if (bottomAnchor.isSet())
    {
        const Rect r = RectOf(bottomAnchor.target.Get());
        bottom = edge(bottomAnchor, r.y, r.height);
    }
    if (topAnchor.isSet())
    {
        const Rect r = RectOf(topAnchor.target.Get());
        top = edge(topAnchor, r.y, r.height);
    }
    return {left, bottom, right - left, top - bottom};
}

Rect UIWidget::RectOf(const SceneObject* i_Object)
{
    if (i_Object)
    {
        // On an object with both, the widget's rectangle wins over the panel's.
        if (const auto* w = i_Object->GetComponent<UIWidget>())
            return w->screenRect();
        if (const auto* p = i_Object->GetComponent<UIPanel>())
            return p->clipRect();
    }
    return Screen::rect();
}

void UIWidget::DumpFields(std::string& o_Out) const
{
    (void)o_Out;
}

Rect UIPanel::clipRect() const
{
    if (!clipping)
        return Screen::rect();
    const Vector3 p = gameObject()->transform().position();
    return {p.x + baseClipRegion.x + clipOffset.x, p.y + baseClipRegion.y + clipOffset.y, baseClipRegion.width,
            baseClipRegion.height};
}

void UIPanel::DumpFields(std::string& o_Out) const
{
    if (alpha != 1.0f)
        o_Out += " alpha=" + Invariant::FormatFloat(alpha);
}

void UIWidget::OnEngineRegistered() { Engine::Get().uiEvents().AddWidget(this); }

void UIWidget::OnEngineDestroyed()
{
    // The engine may already be gone at this point, and then there is no list to leave.
    if (Engine* engine = Engine::Current())
        engine->uiEvents().RemoveWidget(this);
}
