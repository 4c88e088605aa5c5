#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// The bar that switches between the tournament ranking and the global leaderboard, with a
// back button. It only reports the presses.
class ksPnlRankingNavbar : public ksUIPanel
{
public:
    WeakRef<UIButton> m_TournamentButton;
    WeakRef<UIButton> m_LeaderboardButton;
    WeakRef<UIButton> m_BackButton;

    Event<> onTournamentSelectedEvent;
    Event<> onLeaderboardSelectedEvent;
    Event<> onBackRequestedEvent;

    void SetTournamentButtonInteractable(bool i_Interactable);
    void SetLeaderboardButtonInteractable(bool i_Interactable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection m_TournamentClick;
    ScopedConnection m_LeaderboardClick;
    ScopedConnection m_BackClick;
};
