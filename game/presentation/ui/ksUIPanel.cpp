/*
 * Ties a panel's optional safe-area widget to the panel's own object. Awake sets the anchors once,
 * then each showing rewrites only their fractions. Without a widget both steps do nothing.
 */
#include "game/presentation/ui/ksUIPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/presentation/ui/ksUI.h"

UIPanel* ksUIPanel::rootPanel()
{
    if (!m_RootPanel)
        m_RootPanel = GetComponent<UIPanel>();
    return m_RootPanel.Get();
}

void ksUIPanel::Awake()
{
    rootPanel();
    EnsureSafeAreaAnchors();
}

void ksUIPanel::OnEnable() { UpdateSafeArea(); }

void ksUIPanel::EnsureSafeAreaAnchors()
{
    UIWidget* widget = m_SafeAreaWidget.Get();
    if (!widget)
        return;
    // Fractions 0 and 1 span the whole object. UpdateSafeArea leaves the anchor target alone, so a
    // widget assigned after Awake needs this call first.
    widget->leftAnchor = {gameObject(), 0.0f, 0};
    widget->rightAnchor = {gameObject(), 1.0f, 0};
    widget->bottomAnchor = {gameObject(), 0.0f, 0};
    widget->topAnchor = {gameObject(), 1.0f, 0};
}

void ksUIPanel::UpdateSafeArea()
{
    UIWidget* widget = m_SafeAreaWidget.Get();
    if (!widget)
        return;
    Vector2 min, max;
    ksUI::SafeArea::ComputeScreenSafeAreaNormalized(min, max);
    widget->leftAnchor.relative = min.x;
    widget->rightAnchor.relative = max.x;
    widget->bottomAnchor.relative = min.y;
    widget->topAnchor.relative = max.y;
}
