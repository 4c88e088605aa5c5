/*
 * Shows the turn clock from one call: SetTime feeds bar, text and warning, and skips a widget that
 * is missing.
 */
#include "game/match/hud/panels/ksPnlShotTimer.h"

#include "base/Invariant.h"
#include "game/core/text/TextManager.h"

#include <algorithm>

void ksPnlShotTimer::SetTime(float i_TimeLeft, float i_Duration)
{
    if (ksUITimebar* bar = m_Timerbar.Get())
        bar->SetTime(i_TimeLeft, i_Duration);
    if (UILabel* label = m_Time.Get())
        label->SetText(Invariant::FormatFixed(std::max(i_TimeLeft, 0.0f), 2) + " " +
                       TextManager::GetLocalizedTextMain(s_LabelId_TimeLabel));
    // A threshold of 0 turns the warning off; with 5, it runs from 5.0 seconds left downwards.
    SetTimeRunningOutAnimationEnabled(m_LowTimeThreshold > 0.0f && i_TimeLeft <= m_LowTimeThreshold);
}

void ksPnlShotTimer::SetTimeRunningOutAnimationEnabled(bool i_Enabled)
{
    // SetTime can ask for the same state repeatedly; returning early lets a running tween go on
    // instead of restarting.
    UITweener* tween = m_TimeRunningOutTween.Get();
    if (!tween || tween->enabled() == i_Enabled)
        return;
    tween->ResetToBeginning();
    tween->SetEnabled(i_Enabled);
}
