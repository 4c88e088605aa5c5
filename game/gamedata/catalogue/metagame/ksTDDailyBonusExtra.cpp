/*
 * Builds the extra bonus list from a JSON array, one entry per element, appended in the order the
 * elements are visited.
 */
#include "game/gamedata/catalogue/metagame/ksTDDailyBonusExtra.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDDailyBonusExtra::Parse(const std::optional<std::string>& i_Text)
{
    // GetEntryBySpinNumber returns the first match, so an entry left from an earlier parse would
    // hide the new one with the same spin number.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        // Two elements with the same number are both stored, and the lookup by spin number then
        // finds the earlier one.
        auto entry = std::make_unique<ksTDDailyBonusExtraEntry>(ksPlayFabUtils::ReadInt(i_Element, "numerospin"));
        entry->SetBonus01_Id(ksPlayFabUtils::ReadString(i_Element, "bonus01_id"));
        entry->SetBonus02_Id(ksPlayFabUtils::ReadString(i_Element, "bonus02_id"));
        entry->SetBonus03_Id(ksPlayFabUtils::ReadString(i_Element, "bonus03_id"));
        entry->SetBonus04_Id(ksPlayFabUtils::ReadString(i_Element, "bonus04_id"));
        entry->SetBonus05_Id(ksPlayFabUtils::ReadString(i_Element, "bonus05_id"));
        entry->SetBonus06_Id(ksPlayFabUtils::ReadString(i_Element, "bonus06_id"));
        entry->SetBonus07_Id(ksPlayFabUtils::ReadString(i_Element, "bonus07_id"));
        entry->SetBonus08_Id(ksPlayFabUtils::ReadString(i_Element, "bonus08_id"));
        AddEntry(std::move(entry));
    });
}
