/*
 * Turns the wheel's text into slot entries: each JSON element becomes one ksTDDailyBonusEntry,
 * filled completely before its ownership passes to the list through AddEntry.
 */
#include "game/gamedata/catalogue/metagame/ksTDDailyBonus.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDDailyBonus::Parse(const std::optional<std::string>& i_Text)
{
    // Emptied before reading, so parsing a second time replaces the former slots instead of adding
    // to them.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto entry = std::make_unique<ksTDDailyBonusEntry>(ksPlayFabUtils::ReadString(i_Element, "id"));
        entry->SetMenuIconName(ksPlayFabUtils::ReadString(i_Element, "menuicon"));
        entry->SetType(ksPlayFabUtils::ReadString(i_Element, "type"));
        entry->SetQuantity(ksPlayFabUtils::ReadInt(i_Element, "quantity"));
        entry->SetCrateId(ksPlayFabUtils::ReadString(i_Element, "crateid"));
        entry->SetSpinNumber(ksPlayFabUtils::ReadInt(i_Element, "numerospin"));
        AddEntry(std::move(entry));
    });
}
