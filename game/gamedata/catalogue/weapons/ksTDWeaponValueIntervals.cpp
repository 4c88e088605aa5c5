/*
 * Rebuilds the list of display bounds from its JSON text, one ksTDWeaponValueInterval per element
 * visited.
 */
#include "game/gamedata/catalogue/weapons/ksTDWeaponValueIntervals.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDWeaponValueIntervals::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        // This one text serves as both valueId() and id(), so lookups by stat name find the
        // record.
        auto interval = std::make_unique<ksTDWeaponValueInterval>(ksPlayFabUtils::ReadString(i_Element, "id"));
        interval->SetMin(ksPlayFabUtils::ReadInt(i_Element, "min"));
        interval->SetMax(ksPlayFabUtils::ReadInt(i_Element, "max"));
        AddValueInterval(std::move(interval));
    });
}
