/*
 * Turns clicks on the two menu buttons into events for the owner to act on. Connections are made
 * only when controls are allowed, and they end in OnDisable, before the base panel's own teardown.
 */
#include "game/devtools/panels/ksPnlDebugMainMenu.h"

void ksPnlDebugMainMenu::OnEnable()
{
    ksPnlDebug::OnEnable();
    if (!controlsAllowed())
        return;
    if (UIButton* button = m_DisconnectButton.Get())
        m_DisconnectClick = button->onClick.Connect([this] { m_OnDisconnectSelectedEvent.Raise(); });
    if (UIButton* button = m_TapjoyButton.Get())
        m_TapjoyClick = button->onClick.Connect([this] { m_OnTapjoySelectedEvent.Raise(); });
}

void ksPnlDebugMainMenu::OnDisable()
{
    m_DisconnectClick.Disconnect();
    m_TapjoyClick.Disconnect();
    ksPnlDebug::OnDisable();
}
