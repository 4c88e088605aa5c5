/*
 * Rebuilds the rarity list from a JSON text, one ksTDRarity per element visited.
 */
#include "game/gamedata/catalogue/weapons/ksTDRarities.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDRarities::Parse(const std::optional<std::string>& i_Text)
{
    // Emptying first makes a second Parse replace the old records instead of adding to them.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto rarity = std::make_unique<ksTDRarity>(ksPlayFabUtils::ReadString(i_Element, "id"));
        rarity->SetName(ksPlayFabUtils::ReadString(i_Element, "name"));
        rarity->SetColor(ksPlayFabUtils::ReadColor(i_Element, "color"));
        AddRarity(std::move(rarity));
    });
}
