/*
 * Refills the shoot texts from their JSON array, one record per element, clearing the old ones
 * first and adding each record only once all its members are read.
 */
#include "game/gamedata/catalogue/ksTDShootTexts.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDShootTexts::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto text = std::make_unique<ksTDShootText>(ksPlayFabUtils::ReadString(i_Element, "id"));
        text->SetText(ksPlayFabUtils::ReadString(i_Element, "text"));
        text->SetColor(ksPlayFabUtils::ReadColor(i_Element, "color"));
        text->SetAudioSfxName(ksPlayFabUtils::ReadString(i_Element, "audiofx"));
        AddText(std::move(text));
    });
}
