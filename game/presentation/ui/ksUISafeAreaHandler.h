#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

// Keeps its own rectangle on the screen's safe area, refreshed every frame, for screens laid
// out on a canvas (the outermost panel above it) rather than through a panel's safe-area
// widget. The anchors are the safe area's corners as fractions of the canvas's pixel size,
// not clamped, so a safe area wider than the canvas shows as such.
class ksUISafeAreaHandler : public Component
{
public:
    UIPanel* canvas() const { return m_Canvas.Get(); }
    UIWidget* safeAreaRectTransform() const { return m_SafeAreaRectTransform.Get(); }

protected:
    void Awake() override;
    void Update() override;

    WeakRef<UIPanel> m_Canvas;
    WeakRef<UIWidget> m_SafeAreaRectTransform;
};
