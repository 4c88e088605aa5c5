#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// Base of the flows' debug panels: a main button opens a sub-panel of test controls, a close
// button closes it. The controls only raise events; the scene's flow decides what they do.
//
// The controls are cheats, so they exist only in debug builds or, in a release build, while
// the developer options' debug mode is on: otherwise the panel shows neither its main button
// nor its sub-panel and its controls raise nothing.
class ksPnlDebug : public ksUIPanel
{
public:
#ifdef NDEBUG
    static constexpr bool s_DebugBuild = false;
#else
    static constexpr bool s_DebugBuild = true;
#endif

    WeakRef<UIButton> m_MainButton;
    WeakRef<SceneObject> m_MainPanel;
    WeakRef<UIButton> m_CloseButton;
    bool m_MainPanelOpened = false;
    bool m_IsAvailable = true; // the scene's choice

    bool isAvailable() const { return m_IsAvailable; }
    void SetIsAvailable(bool i_Available);
    void OpenMainPanel();
    void CloseMainPanel();

    static bool IsAllowed(bool i_DebugBuild, bool i_DeveloperDebugMode) { return i_DebugBuild || i_DeveloperDebugMode; }
    // For this build and this run's developer options.
    static bool controlsAllowed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnMainPanelOpened() {}
    virtual void OnMainPanelClosed() {}

private:
    void ShowMainButton(bool i_Shown);

    ScopedConnection m_MainClick;
    ScopedConnection m_CloseClick;
};
