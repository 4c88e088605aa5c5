/*
 * Writes the overlay's text and dimming, and on hiding restores the defaults whose flags are set.
 */
#include "game/presentation/ui/ksPnlLoading.h"

#include "game/core/text/TextManager.h"

#include <algorithm>

void ksPnlLoading::SetLabel(const std::string* i_Text)
{
    if (!i_Text)
        return;
    if (UILabel* label = m_Label.Get())
        label->SetText(*i_Text);
}

void ksPnlLoading::SetAlpha(float i_Alpha)
{
    if (UIWidget* back = m_Back.Get())
        back->alpha = std::clamp(i_Alpha, 0.0f, 1.0f);
}

void ksPnlLoading::OnDisable()
{
    // The default is a text id, so it is localised before SetLabel, which shows text as given.
    if (m_ResetLabelOnClose)
        SetLabel(TextManager::GetLocalizedTextMain(m_DefaultLabel));
    if (m_ResetAlphaOnClose)
        SetAlpha(m_DefaultAlpha);
}
