#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

// Base of every panel: shown by activating its object, hidden by deactivating it. A panel
// with a safe-area widget keeps that widget's four edges on the screen's safe area, refreshed
// each time the panel is shown. Derived panels call the base hooks first.
class ksUIPanel : public Component
{
public:
    UIPanel* rootPanel();
    UIWidget* safeAreaWidget() const { return m_SafeAreaWidget.Get(); }
    void SetSafeAreaWidget(UIWidget* i_Widget) { m_SafeAreaWidget = i_Widget; }

    void EnsureSafeAreaAnchors();
    void UpdateSafeArea();

protected:
    // Creation hook.
    void Awake() override;
    // Shown hook.
    void OnEnable() override;

    WeakRef<UIPanel> m_RootPanel;
    WeakRef<UIWidget> m_SafeAreaWidget;
};
