/*
 * Writes localized texts and colours into a text element the caller passes in, reading the
 * element's present colour when only part of it is to change.
 */
#include "game/core/text/TextUtils.h"

#include "engine/text/TextElement.h"
#include "game/core/text/TextManager.h"

void TextUtils::SetText(TextElement* i_Text, const std::string& i_TextId)
{
    if (i_Text)
        i_Text->SetText(TextManager::GetLocalizedTextMain(i_TextId));
}

void TextUtils::SetText(TextElement* i_Text, const std::string& i_LanguageCode, const std::string& i_TextId)
{
    if (i_Text)
        i_Text->SetText(TextManager::GetLocalizedTextMain(i_LanguageCode, i_TextId));
}

void TextUtils::SetColorWithoutAlpha(TextElement* i_Text, float i_R, float i_G, float i_B)
{
    // SetColor takes all four channels, so the present alpha is read back and passed along.
    if (i_Text)
        i_Text->SetColor({i_R, i_G, i_B, i_Text->color().a});
}

void TextUtils::SetColorWithoutAlpha(TextElement* i_Text, const Color& i_Color)
{
    // A null element is passed on, since the overload tests for it.
    SetColorWithoutAlpha(i_Text, i_Color.r, i_Color.g, i_Color.b);
}

void TextUtils::SetColorAlpha(TextElement* i_Text, float i_Alpha)
{
    if (!i_Text)
        return;
    Color color = i_Text->color();
    color.a = i_Alpha;
    i_Text->SetColor(color);
}
