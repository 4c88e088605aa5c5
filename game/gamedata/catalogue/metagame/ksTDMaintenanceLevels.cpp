/*
 * Rebuilds the list of maintenance levels from a JSON array, one level per element.
 */
#include "game/gamedata/catalogue/metagame/ksTDMaintenanceLevels.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDMaintenanceLevels::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto level = std::make_unique<ksTDMaintenanceLevel>(ksPlayFabUtils::ReadString(i_Element, "id"));
        level->SetValue(ksPlayFabUtils::ReadInt(i_Element, "value"));
        level->SetColor(ksPlayFabUtils::ReadColor(i_Element, "color"));
        // The level is moved in last, once its value and colour are set; the local pointer is
        // empty afterwards.
        AddMaintenanceLevel(std::move(level));
    });
}
