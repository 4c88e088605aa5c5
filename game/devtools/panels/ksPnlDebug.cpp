/*
 * Opens and closes a sub-panel from two buttons, provided controlsAllowed() agrees.
 * m_MainPanelOpened guards both directions, so the hooks for derived panels run once per real
 * change. Button handlers live from OnEnable to OnDisable.
 */
#include "game/devtools/panels/ksPnlDebug.h"

#include "game/gamedata/state/ksGameOptions.h"

bool ksPnlDebug::controlsAllowed() { return IsAllowed(s_DebugBuild, ksGameOptions::debugModeMain()); }

void ksPnlDebug::ShowMainButton(bool i_Shown)
{
    if (UIButton* button = m_MainButton.Get())
        button->gameObject()->SetActive(i_Shown && controlsAllowed());
}

void ksPnlDebug::SetIsAvailable(bool i_Available)
{
    if (i_Available == m_IsAvailable)
        return;
    // Closed first, so the sub-panel does not stay open without its main button.
    if (!i_Available)
        CloseMainPanel();
    ShowMainButton(i_Available);
    m_IsAvailable = i_Available;
}

void ksPnlDebug::OpenMainPanel()
{
    if (m_MainPanelOpened || !controlsAllowed())
        return;
    if (SceneObject* panel = m_MainPanel.Get())
        panel->SetActive(true);
    // Set even when the panel object is missing, so the hook still runs and CloseMainPanel stays
    // its counterpart.
    m_MainPanelOpened = true;
    OnMainPanelOpened();
}

void ksPnlDebug::CloseMainPanel()
{
    if (!m_MainPanelOpened)
        return;
    if (SceneObject* panel = m_MainPanel.Get())
        panel->SetActive(false);
    m_MainPanelOpened = false;
    OnMainPanelClosed();
}

void ksPnlDebug::OnEnable()
{
    ksUIPanel::OnEnable();
    // Showing always starts with the sub-panel closed.
    m_MainPanelOpened = false;
    // Hidden directly instead of through CloseMainPanel, so OnMainPanelClosed is not called on
    // showing.
    if (SceneObject* panel = m_MainPanel.Get())
        panel->SetActive(false);
    if (!controlsAllowed())
    {
        ShowMainButton(false);
        return;
    }
    if (UIButton* button = m_MainButton.Get())
        m_MainClick = button->onClick.Connect([this] { OpenMainPanel(); });
    if (UIButton* button = m_CloseButton.Get())
        m_CloseClick = button->onClick.Connect([this] { CloseMainPanel(); });
}

void ksPnlDebug::OnDisable()
{
    m_MainClick.Disconnect();
    m_CloseClick.Disconnect();
}
