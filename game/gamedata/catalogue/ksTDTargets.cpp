/*
 * Builds the target kinds from their JSON array. Each element carries its zones, combo values and
 * score bands as numbered members rather than nested arrays, so Parse loops over the numbers and
 * composes the member names. ReadBand handles one band, whose two limits share a single text.
 */
#include "game/gamedata/catalogue/ksTDTargets.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

using Reader = ksPlayFabUtils;

namespace
{
constexpr int kZoneCount = 10;
constexpr int kComboCount = 5;
constexpr int kBandCount = 6;

// "8.5;10": the band's minimum and maximum; a text without ";" leaves both 0.
std::unique_ptr<ksTDTargetRange> ReadBand(const nlohmann::json& i_Element, int i_Number)
{
    const std::string n = std::to_string(i_Number);
    const std::string points = Reader::ReadString(i_Element, "rangepoint" + n);
    auto band = std::make_unique<ksTDTargetRange>();
    band->SetShootTextId(Reader::ReadString(i_Element, "rangetext" + n));
    const size_t separator = points.find(';');
    if (separator != std::string::npos)
    {
        // Anything from a second ";" on is cut off: in "8.5;10;x" the separators are at 3 and 6,
        // so the maximum is the 2 characters from 4, "10".
        const size_t next = points.find(';', separator + 1);
        band->SetMinPoints(Reader::ParseFloat(std::string_view(points).substr(0, separator)));
        band->SetMaxPoints(Reader::ParseFloat(std::string_view(points).substr(separator + 1, next == std::string::npos ? std::string::npos : next - separator - 1)));
    }
    return band;
}
}

void ksTDTargets::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto target = std::make_unique<ksTDTarget>(Reader::ReadString(i_Element, "id"));
        target->SetPictureName(Reader::ReadString(i_Element, "prefab"));
        target->SetHitAudioSfxName(Reader::ReadString(i_Element, "hitsfx"));
        target->SetWindMin(Reader::ReadInt(i_Element, "windmin"));
        target->SetWindMax(Reader::ReadInt(i_Element, "windmax"));
        target->SetDecimalPoints(Reader::ReadInt(i_Element, "decimalpoints"));
        // Derived from the count just set, so this line must follow SetDecimalPoints; 0 or a
        // negative count turns decimals off.
        target->SetUseDecimalPoints(target->decimalPoints() > 0);
        // A zone needs both of its members; numbers may have gaps.
        for (int n = 1; n <= kZoneCount; ++n)
        {
            // Zones are packed as they are found: with only numbers 1 and 3 present, zone 3 ends
            // up at index 1.
            const std::string color = "zone" + std::to_string(n) + "color";
            const std::string point = "zone" + std::to_string(n) + "point";
            if (i_Element.contains(color) && i_Element.contains(point))
                target->AddZone(std::make_unique<ksTDTargetZone>(Reader::ReadColor(i_Element, color), Reader::ReadInt(i_Element, point)));
        }
        // Unlike zones, combo values and bands are added for every number, so number n is always
        // at index n - 1.
        for (int n = 1; n <= kComboCount; ++n)
            target->AddComboValue(Reader::ReadFloat(i_Element, "combo" + std::to_string(n)));
        for (int n = 1; n <= kBandCount; ++n)
            target->AddRange(ReadBand(i_Element, n));
        AddTarget(std::move(target));
    });
}
