/*
 * Declares a panel that maps three buttons to three events without arguments. Subscribers attach
 * through the event accessors, while the click connections are made in OnEnable and dropped in
 * OnDisable, so a click raises an event only between the two.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// The home screen's navigation bar: options, leaderboard and training.
class ksPnlMainMenuNavbar : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlMainMenuNavbar)
    ksPnlMainMenuNavbar() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlMainMenuNavbar(const ksPnlMainMenuNavbar& i_Other)
        : ksUIPanel(i_Other), m_OptionButton(i_Other.m_OptionButton), m_LeaderboardButton(i_Other.m_LeaderboardButton),
          m_TrainingButton(i_Other.m_TrainingButton)
    {
    }

    WeakRef<UIButton> m_OptionButton;
    WeakRef<UIButton> m_LeaderboardButton;
    WeakRef<UIButton> m_TrainingButton;

    Event<>& onOptionSelectedEvent() { return m_OnOptionSelectedEvent; }
    Event<>& onLeaderboardSelectedEvent() { return m_OnLeaderboardSelectedEvent; }
    Event<>& onTrainingSelectedEvent() { return m_OnTrainingSelectedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<> m_OnOptionSelectedEvent;
    Event<> m_OnLeaderboardSelectedEvent;
    Event<> m_OnTrainingSelectedEvent;
    // The click connections belong to this instance: the copy constructor leaves them out, and a
    // copy makes its own when it is enabled.
    ScopedConnection m_OptionClick;
    ScopedConnection m_LeaderboardClick;
    ScopedConnection m_TrainingClick;
};
