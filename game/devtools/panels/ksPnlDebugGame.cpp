/*
 * Turns clicks on the win, draw and lose buttons into their events; it ends no match itself. The
 * handlers are connected after the base panel's setup, only when controls are allowed, and
 * disconnected before the base's teardown.
 */
#include "game/devtools/panels/ksPnlDebugGame.h"

void ksPnlDebugGame::OnEnable()
{
    ksPnlDebug::OnEnable();
    if (!controlsAllowed())
        return;
    if (UIButton* button = m_WinButton.Get())
        m_WinClick = button->onClick.Connect([this] { m_OnWinRequestedEvent.Raise(); });
    if (UIButton* button = m_DrawButton.Get())
        m_DrawClick = button->onClick.Connect([this] { m_OnDrawRequestedEvent.Raise(); });
    if (UIButton* button = m_LoseButton.Get())
        m_LoseClick = button->onClick.Connect([this] { m_OnLoseRequestedEvent.Raise(); });
}

void ksPnlDebugGame::OnDisable()
{
    m_WinClick.Disconnect();
    m_DrawClick.Disconnect();
    m_LoseClick.Disconnect();
    ksPnlDebug::OnDisable();
}
