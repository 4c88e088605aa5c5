#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITweener.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/presentation/ui/ksUIPanel.h"

// The level-up card: the experience bar filling up level by level, and a proceed button the
// flow shows once the bar has arrived.
class ksPnlLevelUp : public ksUIPanel
{
public:
    WeakRef<UITweener> m_LevelUpTween;
    WeakRef<ksUIXPBar> m_XpBar;
    WeakRef<UIButton> m_ProceedButton;

    // With i_Tween the level-up animation plays again from its start.
    void SetLevel(int i_Level, bool i_Tween);
    void SetXp(int i_Current, int i_Max);
    void SetProceedButtonVisible(bool i_Visible);

    Event<>& onProceedEvent() { return m_OnProceedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override { m_ProceedClick.Disconnect(); }

private:
    void OnProceedButtonClicked() { m_OnProceedEvent.Raise(); }

    Event<> m_OnProceedEvent;
    ScopedConnection m_ProceedClick;
};
