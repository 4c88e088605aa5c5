#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/devtools/panels/ksPnlDebug.h"

// The end-of-match scene's debug panel: a button that asks for the match's replay to be
// exported. The end of match keeps it hidden and binds nothing.
class ksPnlDebugEndMatch : public ksPnlDebug
{
public:
    WeakRef<UIButton> m_ButtonExportReplay;

    Event<>& onReplayExportRequestedEvent() { return m_OnReplayExportRequestedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<> m_OnReplayExportRequestedEvent;
    ScopedConnection m_ExportClick;
};
