#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/devtools/panels/ksPnlDebug.h"

// The main menu's debug panel: a disconnect request and a test of the offer wall.
class ksPnlDebugMainMenu : public ksPnlDebug
{
public:
    WeakRef<UIButton> m_DisconnectButton;
    WeakRef<UIButton> m_TapjoyButton;

    Event<>& onDisconnectSelectedEvent() { return m_OnDisconnectSelectedEvent; }
    Event<>& onTapjoySelectedEvent() { return m_OnTapjoySelectedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<> m_OnDisconnectSelectedEvent;
    Event<> m_OnTapjoySelectedEvent;
    ScopedConnection m_DisconnectClick;
    ScopedConnection m_TapjoyClick;
};
