/*
 * Refills the rewarded-ad bonuses from their JSON array. Every element becomes one ksTDAdsEntry,
 * which the list takes over only after all its members are read, so a throw midway leaves no
 * partial entry.
 */
#include "game/gamedata/catalogue/metagame/ksTDAds.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDAds::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto entry = std::make_unique<ksTDAdsEntry>(ksPlayFabUtils::ReadString(i_Element, "id"));
        entry->SetSequence(ksPlayFabUtils::ReadInt(i_Element, "sequence"));
        entry->SetFrequency(ksPlayFabUtils::ReadInt(i_Element, "frequency"));
        entry->SetReward(ksPlayFabUtils::ReadInt(i_Element, "reward"));
        entry->SetNote(ksPlayFabUtils::ReadString(i_Element, "note"));
        AddEntry(std::move(entry));
    });
}
