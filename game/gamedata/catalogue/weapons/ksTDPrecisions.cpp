/*
 * Rebuilds the precision ladder from a JSON array: each element becomes one ksTDPrecision, whose
 * values are all read as floats before it joins the list.
 */
#include "game/gamedata/catalogue/weapons/ksTDPrecisions.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

using Reader = ksPlayFabUtils;

void ksTDPrecisions::Parse(const std::optional<std::string>& i_Text)
{
    // The old steps go first, so a repeat parse does not leave two steps with the same id from
    // different documents.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto precision = std::make_unique<ksTDPrecision>(Reader::ReadString(i_Element, "id"));
        precision->SetPercentage(Reader::ReadFloat(i_Element, "percentage"));
        precision->SetRotationSpeed(Reader::ReadFloat(i_Element, "rotationspeed"));
        precision->SetSpeedClamp(Reader::ReadFloat(i_Element, "speedclamp"));
        precision->SetInerziaTouch(Reader::ReadFloat(i_Element, "inerziatouch"));
        precision->SetInerziaRelease(Reader::ReadFloat(i_Element, "inerziarelease"));
        // The document's keys do not always follow the field names: "ampnoisemin" feeds the
        // amplification minimum here, and "waitnoisemin" the wait minimum below. Renaming a field
        // must leave the key as it is.
        precision->SetNoiseAmplificationMin(Reader::ReadFloat(i_Element, "ampnoisemin"));
        precision->SetNoiseAmplificationMax(Reader::ReadFloat(i_Element, "ampnoisemax"));
        precision->SetNoiseMoveTime(Reader::ReadFloat(i_Element, "noisemovetime"));
        precision->SetNoiseMoveSpeed(Reader::ReadFloat(i_Element, "noisemovespeed"));
        precision->SetNoiseWaitMin(Reader::ReadFloat(i_Element, "waitnoisemin"));
        precision->SetNoiseWaitMax(Reader::ReadFloat(i_Element, "waitnoisemax"));
        precision->SetRealValue(Reader::ReadFloat(i_Element, "realvalue"));
        // Ownership passes to the list here, so precision must not be used after this line.
        AddPrecision(std::move(precision));
    });
}
