#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIInteractive.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"

// Scrolls the children of a clipping panel: a drag moves the panel's object and shifts its
// clip offset the other way, so the region on screen stays put and the content slides
// through it. Content stays within the clip region when it is larger than the region.
class UIScrollView : public UIInteractive
{
public:
    UIScrollView() = default;
    UIScrollView(const UIScrollView& i_Other)
        : UIInteractive(i_Other), movement(i_Other.movement), restrictWithinPanel(i_Other.restrictWithinPanel),
          horizontalScrollBar(i_Other.horizontalScrollBar), verticalScrollBar(i_Other.verticalScrollBar)
    {
    }
    KS_CLONEABLE(UIScrollView)
    std::string_view uiKind() const override { return "ScrollView"; }

    enum class Movement
    {
        Horizontal,
        Vertical,
        Unrestricted,
    };
    Movement movement = Movement::Horizontal;
    bool restrictWithinPanel = true;
    WeakRef<UIScrollBar> horizontalScrollBar;
    WeakRef<UIScrollBar> verticalScrollBar;
    Event<> onDragStarted;
    Event<> onDragFinished;

    UIPanel* panel() const;
    bool isDragging() const { return m_Dragging; }
    // Moves the content by a delta in screen pixels, limited to the allowed axes.
    void MoveRelative(Vector2 i_Delta);
    // Moves the content back to where its first child starts at the region's start.
    void ResetPosition();
    // Scrolled fractions (0 at the start, 1 at the end) for each axis.
    void SetDragAmount(float i_X, float i_Y);
    // Union of the child widgets' rectangles on screen.
    Rect contentBounds() const;
    void UpdateScrollbars();

    bool acceptsDrag() const override { return true; }
    void OnDragStart() override;
    void OnDrag(Vector2 i_Delta) override;
    void OnDragEnd() override;

private:
    Vector2 Constrain(Vector2 i_Delta) const;
    void RestrictWithinBounds();
    bool m_Dragging = false;
};
