/*
 * Fills a label from a localized text id as soon as its component awakes. ResolveText does the
 * lookup and the case change without needing an instance, and RefreshLabel hands its result to the
 * TextElement beside it.
 */
#include "game/core/text/TextSetter.h"

#include "game/core/text/StringUtils.h"

#include "engine/core/TextCase.h"
#include "engine/scene/SceneObject.h"
#include "game/core/text/TextManager.h"

std::string TextSetter::ResolveText(const std::string& i_TextId, ForcedCase i_ForcedCase)
{
    std::string text;
    // A failed lookup does not return early, so the marker goes through the forced case too.
    if (!TextManager::TryGetLocalizedTextMain(i_TextId, text))
        text = StringUtils::s_INVALID;
    if (i_ForcedCase == ForcedCase::UpperCase)
        return TextCase::ToUpperInvariant(text);
    if (i_ForcedCase == ForcedCase::LowerCase)
        return TextCase::ToLowerInvariant(text);
    return text;
}

void TextSetter::RefreshLabel()
{
    // Without a TextElement on the object the refresh does nothing.
    m_Text = gameObject()->GetComponent<TextElement>();
    if (TextElement* element = m_Text.Get())
        element->SetText(ResolveText(m_TextId, m_ForcedCase));
}
