/*
 * Rebuilds the reliability ladder from its JSON text, one record per element visited.
 */
#include "game/gamedata/catalogue/weapons/ksTDReliabilities.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDReliabilities::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto reliability = std::make_unique<ksTDReliability>(ksPlayFabUtils::ReadString(i_Element, "id"));
        reliability->SetPercentage(ksPlayFabUtils::ReadFloat(i_Element, "percentage"));
        reliability->SetRealValue(ksPlayFabUtils::ReadFloat(i_Element, "realvalue"));
        // Document order matters here: GetAtStep works on the order of the records, so reordering
        // the elements changes the upgrade steps.
        AddReliability(std::move(reliability));
    });
}
