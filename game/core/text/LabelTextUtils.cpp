/*
 * Writes a text looked up through TextManager into a label; an absent text empties the label.
 */
#include "game/core/text/LabelTextUtils.h"

#include "engine/ui/UILabel.h"
#include "game/core/text/TextManager.h"

void LabelTextUtils::SetText(UILabel* i_Label, const std::string& i_TextId)
{
    if (i_Label)
        i_Label->SetText(TextManager::GetLocalizedTextMain(i_TextId));
}

// The language code comes first; swapped arguments still compile.
void LabelTextUtils::SetText(UILabel* i_Label, const std::string& i_LanguageCode, const std::string& i_TextId)
{
    if (i_Label)
        i_Label->SetText(TextManager::GetLocalizedTextMain(i_LanguageCode, i_TextId));
}
