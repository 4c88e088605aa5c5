/*
 * Rebuilds the weapon list from its JSON text. Each element visited is turned into one ksTDWeapon,
 * read key by key with the shared readers, and handed to the list when complete. Stat tables,
 * sights and rarities are not consulted: their ids are copied as text, so this document can be
 * parsed before or after the ones it refers to.
 */
#include "game/gamedata/catalogue/weapons/ksTDWeapons.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

using Reader = ksPlayFabUtils;

void ksTDWeapons::Parse(const std::optional<std::string>& i_Text)
{
    // Destroys the weapons of an earlier Parse, so pointers obtained from the list before this
    // call must not be kept.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto weapon = std::make_unique<ksTDWeapon>(Reader::ReadString(i_Element, "id"));
        weapon->SetName(Reader::ReadString(i_Element, "name"));
        weapon->SetMenuIconName(Reader::ReadString(i_Element, "menuicon"));
        weapon->SetSightId(Reader::ReadString(i_Element, "sightid"));
        // Goes through the name lookup, which ignores letter case: "ACOG" and "acog" both give
        // Acog. An unknown name gives None and the weapon is still added.
        weapon->SetCategoryStr(Reader::ReadString(i_Element, "category"));
        weapon->SetRarityId(Reader::ReadString(i_Element, "rarity"));
        weapon->SetTrajectoryId(Reader::ReadString(i_Element, "trajectory"));
        weapon->SetSpeedId(Reader::ReadString(i_Element, "speed"));
        // Chances and steps of the four stats are integer texts kept as floats.
        const auto integerAsFloat = [&](std::string_view i_Key) { return static_cast<float>(Reader::ReadInt(i_Element, i_Key)); };
        // The precision, range, zoom and reliability blocks use the same five keys with a
        // different prefix; a new stat of this kind needs all five.
        weapon->SetPrecisionMinId(Reader::ReadString(i_Element, "precisionmin"));
        weapon->SetPrecisionMaxId(Reader::ReadString(i_Element, "precisionmax"));
        weapon->SetPrecisionTotalStep(Reader::ReadInt(i_Element, "precisiontotstep"));
        weapon->SetPrecisionChance(integerAsFloat("precisionchance"));
        weapon->SetPrecisionStep(integerAsFloat("precisionstep"));
        // Turn time is given as numbers in seconds instead of record ids, so its ends are read as
        // floats.
        weapon->SetTimeMin(Reader::ReadFloat(i_Element, "timemin"));
        weapon->SetTimeMax(Reader::ReadFloat(i_Element, "timemax"));
        weapon->SetTimeTotalStep(Reader::ReadInt(i_Element, "timetotstep"));
        weapon->SetTimeChance(integerAsFloat("timechance"));
        // Read as a float, unlike the steps of the other four stats, because it is a part of a
        // second that GetTime multiplies by the step.
        weapon->SetTimeStep(Reader::ReadFloat(i_Element, "timestep"));
        weapon->SetRangeMinId(Reader::ReadString(i_Element, "rangemin"));
        weapon->SetRangeMaxId(Reader::ReadString(i_Element, "rangemax"));
        weapon->SetRangeTotalStep(Reader::ReadInt(i_Element, "rangetotstep"));
        weapon->SetRangeChance(integerAsFloat("rangechance"));
        weapon->SetRangeStep(integerAsFloat("rangestep"));
        weapon->SetZoomMinId(Reader::ReadString(i_Element, "zoommin"));
        weapon->SetZoomMaxId(Reader::ReadString(i_Element, "zoommax"));
        weapon->SetZoomTotalStep(Reader::ReadInt(i_Element, "zoomtotstep"));
        weapon->SetZoomChance(integerAsFloat("zoomchance"));
        weapon->SetZoomStep(integerAsFloat("zoomstep"));
        weapon->SetReliabilityMinId(Reader::ReadString(i_Element, "reliabilitymin"));
        weapon->SetReliabilityMaxId(Reader::ReadString(i_Element, "reliabilitymax"));
        weapon->SetReliabilityTotalStep(Reader::ReadInt(i_Element, "reliabilitytotstep"));
        weapon->SetReliabilityChance(integerAsFloat("reliabilitychance"));
        weapon->SetReliabilityStep(integerAsFloat("reliabilitystep"));
        weapon->SetMaintenance(Reader::ReadInt(i_Element, "maintenance"));
        weapon->SetSfxName(Reader::ReadString(i_Element, "sfx"));
        weapon->SetFullRechargeCoins(Reader::ReadInt(i_Element, "coinsfullrecharge"));
        weapon->SetFullRechargeBucks(Reader::ReadInt(i_Element, "bucksfullrecharge"));
        weapon->SetIsBasicWeapon(ksTDParseUtils::ReadFlag(i_Element, "basicweapon"));
        weapon->SetCanTry(ksTDParseUtils::ReadFlag(i_Element, "try"));
        weapon->SetLevel(Reader::ReadInt(i_Element, "level"));
        // Ownership passes to the list here, so the local pointer is empty afterwards and further
        // setters must go above this line.
        AddWeapon(std::move(weapon));
    });
}
