/*
 * Connects both buttons on enable and disconnects them on disable, so a disabled menu raises
 * neither event; either button may be missing without stopping the other.
 */
#include "game/match/hud/widgets/ksUIPauseMenu.h"

void ksUIPauseMenu::OnEnable()
{
    if (UIButton* button = m_ResumeButton.Get())
        m_ResumeButtonClick = button->onClick.Connect(this, &ksUIPauseMenu::OnResumeButtonClicked);
    if (UIButton* button = m_QuitButton.Get())
        m_QuitButtonClick = button->onClick.Connect(this, &ksUIPauseMenu::OnQuitButtonClicked);
}

void ksUIPauseMenu::OnDisable()
{
    m_ResumeButtonClick.Disconnect();
    m_QuitButtonClick.Disconnect();
}
