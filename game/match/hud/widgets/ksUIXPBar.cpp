/*
 * Writes level and progress to whichever of the three widgets exist.
 */
#include "game/match/hud/widgets/ksUIXPBar.h"

#include <string>

void ksUIXPBar::SetData(int i_Level, int i_Current, int i_Max)
{
    SetLevel(i_Level);
    SetXP(i_Current, i_Max);
}

void ksUIXPBar::SetLevel(int i_Level)
{
    if (UILabel* label = m_Level.Get())
        label->SetText(std::to_string(i_Level));
}

void ksUIXPBar::SetXP(int i_Current, int i_Max)
{
    if (UILabel* label = m_XP.Get())
        label->SetText(std::to_string(i_Current) + " / " + std::to_string(i_Max));
    // Cast before dividing, or 150 of 200 would give 0 instead of 0.75.
    if (UISprite* bar = m_Bar.Get())
        bar->SetFillAmount(i_Max >= 1 ? static_cast<float>(i_Current) / static_cast<float>(i_Max) : 1.0f);
}
