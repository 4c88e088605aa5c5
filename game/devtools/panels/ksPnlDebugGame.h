#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/devtools/panels/ksPnlDebug.h"

#include <string>

// The match's debug panel: the opponent's replay name and buttons that end the match at once
// with a forced win, draw or loss.
class ksPnlDebugGame : public ksPnlDebug
{
public:
    WeakRef<UILabel> m_ReplayLabel;
    WeakRef<UIButton> m_WinButton;
    WeakRef<UIButton> m_DrawButton;
    WeakRef<UIButton> m_LoseButton;

    void SetReplayName(const std::string& i_Name)
    {
        if (UILabel* label = m_ReplayLabel.Get())
            label->SetText("Replay: " + i_Name);
    }

    Event<>& onWinRequestedEvent() { return m_OnWinRequestedEvent; }
    Event<>& onDrawRequestedEvent() { return m_OnDrawRequestedEvent; }
    Event<>& onLoseRequestedEvent() { return m_OnLoseRequestedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<> m_OnWinRequestedEvent;
    Event<> m_OnDrawRequestedEvent;
    Event<> m_OnLoseRequestedEvent;
    ScopedConnection m_WinClick;
    ScopedConnection m_DrawClick;
    ScopedConnection m_LoseClick;
};
