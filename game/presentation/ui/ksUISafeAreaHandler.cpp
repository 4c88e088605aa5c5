/*
 * Finds its canvas and own widget once, then re-anchors the widget every frame from the current
 * safe area.
 */
#include "game/presentation/ui/ksUISafeAreaHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/core/scene/RectTransformUtils.h"
#include "game/presentation/ui/ksUI.h"

void ksUISafeAreaHandler::Awake()
{
    // The walk doesn't stop at the first panel: each one found higher up replaces the last,
    // leaving the outermost.
    for (SceneObject* object = gameObject()->parent(); object; object = object->parent())
        if (UIPanel* panel = object->GetComponent<UIPanel>())
            m_Canvas = panel;
    m_SafeAreaRectTransform = gameObject()->GetComponent<UIWidget>();
}

void ksUISafeAreaHandler::Update()
{
    UIPanel* canvas = m_Canvas.Get();
    UIWidget* rect = m_SafeAreaRectTransform.Get();
    if (!canvas || !rect)
        return;
    const Rect canvasRect = UIWidget::RectOf(canvas->gameObject());
    if (canvasRect.width <= 0 || canvasRect.height <= 0)
        return;
    Vector2 min;
    Vector2 max;
    ksUI::SafeArea::ComputeScreenSafeArea(min, max);
    // With a canvas 1000 wide, a safe area from 35 to 965 gives anchors 0.035 and 0.965.
    RectTransformUtils::SetAnchor(*rect, min.x / canvasRect.width, min.y / canvasRect.height, max.x / canvasRect.width,
                                  max.y / canvasRect.height);
}
