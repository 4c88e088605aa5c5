/*
 * Turns a click on the export button into the replay export event, connected only while the panel
 * is enabled and controls are allowed.
 */
#include "game/devtools/panels/ksPnlDebugEndMatch.h"

void ksPnlDebugEndMatch::OnEnable()
{
    ksPnlDebug::OnEnable();
    if (!controlsAllowed())
        return;
    if (UIButton* button = m_ButtonExportReplay.Get())
        m_ExportClick = button->onClick.Connect([this] { m_OnReplayExportRequestedEvent.Raise(); });
}

void ksPnlDebugEndMatch::OnDisable()
{
    m_ExportClick.Disconnect();
    ksPnlDebug::OnDisable();
}
