#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UIInteractive.h"
#include "engine/ui/UIScrollView.h"

// Hands the drags that start on its widget to a scroll view, so a list entry with buttons
// still scrolls its list; without a scroll view it takes no drags.
class UIDragScrollView : public UIInteractive
{
public:
    KS_CLONEABLE(UIDragScrollView)
    std::string_view uiKind() const override { return "DragScrollView"; }

    WeakRef<UIScrollView> scrollView;

    bool acceptsDrag() const override { return static_cast<bool>(scrollView); }
    void OnDragStart() override
    {
        if (UIScrollView* view = scrollView.Get())
            view->OnDragStart();
    }
    void OnDrag(Vector2 i_Delta) override
    {
        if (UIScrollView* view = scrollView.Get())
            view->OnDrag(i_Delta);
    }
    void OnDragEnd() override
    {
        if (UIScrollView* view = scrollView.Get())
            view->OnDragEnd();
    }
};
