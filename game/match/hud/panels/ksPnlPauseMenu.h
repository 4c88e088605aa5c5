/*
 * Passes two choices of a menu widget on as events of the panel itself. Both connections are made
 * on enable and cut on disable, so listeners can stay connected to the panel while it is shown and
 * hidden.
 */
#pragma once
#include "engine/core/Event.h"
#include "game/match/hud/widgets/ksUIPauseMenu.h"
#include "game/presentation/ui/ksUIPanel.h"

// The pause menu: forwards its widget's resume and quit choices while shown.
class ksPnlPauseMenu : public ksUIPanel
{
public:
    WeakRef<ksUIPauseMenu> m_PauseMenu;
    Event<> m_OnResumeSelectedEvent;
    Event<> m_OnQuitSelectedEvent;

    Event<>& onResumeSelectedEvent() { return m_OnResumeSelectedEvent; }
    Event<>& onQuitSelectedEvent() { return m_OnQuitSelectedEvent; }

protected:
    void OnEnable() override
    {
        ksUIPanel::OnEnable();
        if (ksUIPauseMenu* menu = m_PauseMenu.Get())
        {
            // The lambdas capture this, so their connections are kept in members and do not
            // outlive the panel.
            m_Resume = menu->onResumeSelectedEvent().Connect([this] { m_OnResumeSelectedEvent.Raise(); });
            m_Quit = menu->onQuitSelectedEvent().Connect([this] { m_OnQuitSelectedEvent.Raise(); });
        }
    }
    void OnDisable() override
    {
        m_Resume.Disconnect();
        m_Quit.Disconnect();
    }

private:
    ScopedConnection m_Resume;
    ScopedConnection m_Quit;
};
