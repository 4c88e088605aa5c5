/*
 * Places children in grid cells, scrolls a panel's content and centres a child in the visible
 * region. Scrolling goes through MoveRelative, which also refreshes the bars; SetDragAmount,
 * RestrictWithinBounds and CenterOn work out a delta from the clip region and hand it over. When a
 * drag ends, the view restricts itself first and then raises onDragFinished, on which the centring
 * picks the nearest child. Screen y grows upwards, so content starts at its top edge.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

void UIGrid::Reposition()
{
    int index = 0;
    for (Transform* child : transform().children())
    {
        // Skipped children use up no index, so the ones after them close the gap.
        if (hideInactive && !child->gameObject().activeSelf())
            continue;
        if (child->gameObject().IsPendingDestroy())
            continue;
        int along = index;
        int across = 0;
        if (maxPerLine > 0)
        {
            // With maxPerLine 3, index 7 gives along 1 and across 2: second column, third row when
            // horizontal.
            along = index % maxPerLine;
            across = index / maxPerLine;
        }
        const float z = child->localPosition.z;
        if (arrangement == Arrangement::Horizontal)
            child->localPosition = {cellWidth * static_cast<float>(along), -cellHeight * static_cast<float>(across), z};
        else
            child->localPosition = {cellWidth * static_cast<float>(across), -cellHeight * static_cast<float>(along), z};
        ++index;
    }
}

// ---- Scroll view ------------------------------------------------------------------------

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

Vector2 UIScrollView::Constrain(Vector2 i_Delta) const
{
    switch (movement)
    {
    case Movement::Horizontal: return {i_Delta.x, 0};
    case Movement::Vertical: return {0, i_Delta.y};
    case Movement::Unrestricted: break;
    }
    return i_Delta;
}

void UIScrollView::MoveRelative(Vector2 i_Delta)
{
    const Vector2 d = Constrain(i_Delta);
    transform().localPosition += Vector3(d);
    if (UIPanel* p = panel())
        p->clipOffset -= d;
    UpdateScrollbars();
}

Rect UIScrollView::contentBounds() const
{
    // The limits start inverted, so the first rectangle sets all four edges.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (Transform* child : transform().children())
        for (UIWidget* w : child->gameObject().GetComponentsInChildren<UIWidget>())
        {
            if (!w->isActiveAndEnabled())
                continue;
            const Rect r = w->screenRect();
            minX = std::min(minX, r.x);
            minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.x + r.width);
            maxY = std::max(maxY, r.y + r.height);
            any = true;
        }
    // Without an enabled widget the inverted limits must not get out, so a default rectangle is
    // returned.
    return any ? Rect{minX, minY, maxX - minX, maxY - minY} : Rect{};
}

void UIScrollView::SetDragAmount(float i_X, float i_Y)
{
    const UIPanel* p = panel();
    if (!p)
        return;
    const Rect clip = p->clipRect();
    const Rect bounds = contentBounds();
    // The range is what does not fit. When everything fits it is 0, and any fraction puts the
    // content at its start.
    const float rangeX = std::max(0.0f, bounds.width - clip.width);
    const float rangeY = std::max(0.0f, bounds.height - clip.height);
    // Content 500 wide in a region 200 wide has a range of 300; a fraction of 0.5 puts its left
    // edge 150 left of the region's.
    const float targetLeft = clip.x - std::clamp(i_X, 0.0f, 1.0f) * rangeX;
    // Going down the content means raising its top edge above the region's top, hence the plus
    // sign.
    const float targetTop = clip.y + clip.height + std::clamp(i_Y, 0.0f, 1.0f) * rangeY;
    MoveRelative({targetLeft - bounds.x, targetTop - (bounds.y + bounds.height)});
}

void UIScrollView::ResetPosition() { SetDragAmount(0, 0); }

void UIScrollView::RestrictWithinBounds()
{
    const UIPanel* p = panel();
    if (!p)
        return;
    const Rect clip = p->clipRect();
    const Rect b = contentBounds();
    Vector2 d;
    // Content that fits is aligned to its start. Larger content is moved only when a gap shows at
    // one end: 500 wide at x -350 in a region from 0 to 200 ends at 150, so d.x is 50.
    if (b.width <= clip.width)
        d.x = clip.x - b.x;
    else if (b.x > clip.x)
        d.x = clip.x - b.x;
    else if (b.x + b.width < clip.x + clip.width)
        d.x = clip.x + clip.width - (b.x + b.width);
    const float clipTop = clip.y + clip.height, top = b.y + b.height;
    // The same along y, with the top edge as the start.
    if (b.height <= clip.height)
        d.y = clipTop - top;
    else if (top < clipTop)
        d.y = clipTop - top;
    else if (b.y > clip.y)
        d.y = clip.y - b.y;
    if (d.x != 0 || d.y != 0)
        MoveRelative(d);
}

void UIScrollView::UpdateScrollbars()
{
    const UIPanel* p = panel();
    if (!p)
        return;
    const Rect clip = p->clipRect();
    const Rect b = contentBounds();
    auto update = [](UIScrollBar* i_Bar, float i_Scrolled, float i_View, float i_Content) {
        if (!i_Bar)
            return;
        const float range = i_Content - i_View;
        // The size is set before SetValue, which may raise onChange, so handlers see both new. A
        // view of 200 on content of 500 gives 0.4.
        i_Bar->barSize = i_Content > 0 ? std::clamp(i_View / i_Content, 0.0f, 1.0f) : 1.0f;
        // Content that fits has no range to divide by and reports 0.
        i_Bar->SetValue(range > 0 ? i_Scrolled / range : 0.0f);
    };
    // Scrolled distance is how far the content's left edge lies left of the region's, or its top
    // edge above the region's top.
    update(horizontalScrollBar.Get(), clip.x - b.x, clip.width, b.width);
    update(verticalScrollBar.Get(), (b.y + b.height) - (clip.y + clip.height), clip.height, b.height);
}

void UIScrollView::OnDragStart()
{
    m_Dragging = true;
    onDragStarted.Raise();
}

void UIScrollView::OnDrag(Vector2 i_Delta) { MoveRelative(i_Delta); }

void UIScrollView::OnDragEnd()
{
    m_Dragging = false;
    if (restrictWithinPanel)
        RestrictWithinBounds();
    onDragFinished.Raise();
}

// ---- Centring ---------------------------------------------------------------------------

UIScrollView* UICenterOnChild::scrollView() const { return gameObject()->GetComponentInParent<UIScrollView>(); }

void UICenterOnChild::Start()
{
    if (UIScrollView* view = scrollView())
        m_DragFinished = view->onDragFinished.Connect([this] { Recenter(); });
}

// The handler captures this component, so it must not stay connected after the component is gone.
void UICenterOnChild::OnDestroy() { m_DragFinished.Disconnect(); }

void UICenterOnChild::CenterOn(SceneObject* i_Child)
{
    UIScrollView* view = scrollView();
    const UIPanel* p = view ? view->panel() : nullptr;
    if (!i_Child || !p)
        return;
    const Rect clip = p->clipRect();
    const Vector2 middle{clip.x + clip.width * 0.5f, clip.y + clip.height * 0.5f};
    const Vector3 at = i_Child->transform().position();
    // MoveRelative drops the axis the view may not scroll along. No bounds are applied here, so
    // even the first or last child can reach the middle.
    view->MoveRelative(middle - Vector2{at.x, at.y});
    m_Centered = i_Child;
    onCenter.Raise(i_Child);
}

void UICenterOnChild::Recenter()
{
    UIScrollView* view = scrollView();
    const UIPanel* p = view ? view->panel() : nullptr;
    if (!p)
        return;
    const Rect clip = p->clipRect();
    const Vector2 middle{clip.x + clip.width * 0.5f, clip.y + clip.height * 0.5f};
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Transform* child : transform().children())
    {
        if (!child->gameObject().activeInHierarchy())
            continue;
        const Vector3 at = child->position();
        // Squared distances order the same as real ones. On a tie the earlier sibling wins, as the
        // test is strict.
        const float d = (Vector2{at.x, at.y} - middle).sqrMagnitude();
        if (d < best)
        {
            best = d;
            nearest = &child->gameObject();
        }
    }
    // With no active child this passes null, and CenterOn returns without moving or raising
    // onCenter.
    CenterOn(nearest);
}
