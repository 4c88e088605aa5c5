#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/ranking/ksPlayerInspectorData.h"

#include <string>

// Another player's record over the rankings: plate, matches won, win rate, perfect hits and
// targets hit of shots fired.
class ksPnlPlayerInspector : public ksUIPanel
{
public:
    WeakRef<ksUIPlayer> m_Player;
    WeakRef<UILabel> m_Won;
    WeakRef<UILabel> m_WinPercentage;
    WeakRef<UILabel> m_PerfectHit;
    WeakRef<UILabel> m_TargetHit;
    WeakRef<UIButton> m_CloseButton;

    Event<> onCloseEvent;

    // Nothing for no record.
    void SetData(const ksPlayerInspectorData* i_Data);
    // Matches won of played as a whole percentage, halves to even; 0 before any match.
    static int WinPercentage(int i_MatchWon, int i_MatchPlayed);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScopedConnection m_CloseClick;
};
