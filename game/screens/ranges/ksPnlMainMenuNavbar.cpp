/*
 * Forwards clicks on the three bar buttons as the panel's own events, so subscribers need not know
 * the buttons. OnEnable connects the buttons that are set, and OnDisable disconnects all three.
 */
#include "game/screens/ranges/ksPnlMainMenuNavbar.h"

void ksPnlMainMenuNavbar::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_OptionButton.Get())
        m_OptionClick = button->onClick.Connect([this] { m_OnOptionSelectedEvent.Raise(); });
    if (UIButton* button = m_LeaderboardButton.Get())
        m_LeaderboardClick = button->onClick.Connect([this] { m_OnLeaderboardSelectedEvent.Raise(); });
    if (UIButton* button = m_TrainingButton.Get())
        m_TrainingClick = button->onClick.Connect([this] { m_OnTrainingSelectedEvent.Raise(); });
}

void ksPnlMainMenuNavbar::OnDisable()
{
    m_OptionClick.Disconnect();
    m_LeaderboardClick.Disconnect();
    m_TrainingClick.Disconnect();
}
