/*
 * Feeds the level-up card: it passes level, experience and button visibility on to the widgets and
 * listens to the proceed button from each enable until the panel is disabled.
 */
#include "game/match/endmatch/ksPnlLevelUp.h"

#include "engine/scene/SceneObject.h"

void ksPnlLevelUp::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_ProceedButton.Get())
        m_ProceedClick = button->onClick.Connect(this, &ksPnlLevelUp::OnProceedButtonClicked);
}

void ksPnlLevelUp::SetLevel(int i_Level, bool i_Tween)
{
    if (ksUIXPBar* bar = m_XpBar.Get())
        bar->SetLevel(i_Level);
    // Rewound before playing, so a second level gained on the same card shows the animation again.
    if (UITweener* tween = m_LevelUpTween.Get(); tween && i_Tween)
    {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void ksPnlLevelUp::SetXp(int i_Current, int i_Max)
{
    if (ksUIXPBar* bar = m_XpBar.Get())
        bar->SetXP(i_Current, i_Max);
}

void ksPnlLevelUp::SetProceedButtonVisible(bool i_Visible)
{
    if (UIButton* button = m_ProceedButton.Get())
        button->gameObject()->SetActive(i_Visible);
}
