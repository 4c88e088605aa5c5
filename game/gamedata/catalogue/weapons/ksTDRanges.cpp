/*
 * Refills the range list from a JSON text: the list is emptied first, then each element visited
 * becomes one ksTDRange.
 */
#include "game/gamedata/catalogue/weapons/ksTDRanges.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDRanges::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto range = std::make_unique<ksTDRange>(ksPlayFabUtils::ReadString(i_Element, "id"));
        range->SetRange(ksPlayFabUtils::ReadFloat(i_Element, "range"));
        range->SetSpeedUp(ksPlayFabUtils::ReadFloat(i_Element, "speedup"));
        range->SetTrajectoryShift(ksPlayFabUtils::ReadFloat(i_Element, "trajectoryshift"));
        range->SetPower(ksPlayFabUtils::ReadFloat(i_Element, "power"));
        // Added only once its fields are filled, so a read that throws leaves no half-filled
        // record behind.
        AddRange(std::move(range));
    });
}
