/*
 * Turns presses of three buttons into panel events while the panel is enabled, and lets the owner
 * switch two of the buttons on or off.
 */
#include "game/screens/leaderboard/ksPnlRankingNavbar.h"

void ksPnlRankingNavbar::OnEnable()
{
    ksUIPanel::OnEnable();
    auto bind = [](const WeakRef<UIButton>& i_Button, ScopedConnection& io_Click, Event<>& io_Event) {
        // io_Event refers to a member event, so the stored handler stays bound to that member
        // after bind returns. A button already connected is left alone, so one press raises one
        // event.
        if (UIButton* button = i_Button.Get(); button && !io_Click.connected())
            io_Click = button->onClick.Connect([&io_Event] { io_Event.Raise(); });
    };
    bind(m_TournamentButton, m_TournamentClick, onTournamentSelectedEvent);
    bind(m_LeaderboardButton, m_LeaderboardClick, onLeaderboardSelectedEvent);
    bind(m_BackButton, m_BackClick, onBackRequestedEvent);
}

void ksPnlRankingNavbar::OnDisable()
{
    m_TournamentClick.Disconnect();
    m_LeaderboardClick.Disconnect();
    m_BackClick.Disconnect();
}

void ksPnlRankingNavbar::SetTournamentButtonInteractable(bool i_Interactable)
{
    if (UIButton* button = m_TournamentButton.Get())
        button->SetIsEnabled(i_Interactable);
}

void ksPnlRankingNavbar::SetLeaderboardButtonInteractable(bool i_Interactable)
{
    if (UIButton* button = m_LeaderboardButton.Get())
        button->SetIsEnabled(i_Interactable);
}
