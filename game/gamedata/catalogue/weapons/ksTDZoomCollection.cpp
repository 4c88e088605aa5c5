/*
 * Rebuilds the zoom list from its JSON text, accepting numbers written with either decimal sign.
 */
#include "game/gamedata/catalogue/weapons/ksTDZoomCollection.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

#include <algorithm>

namespace
{
// Zoom values are texts that may carry a decimal comma ("1,5" and "1.5" both give 1.5).
float ReadCommaNumber(const nlohmann::json& i_Element, std::string_view i_Key)
{
    // Fetched as text because the comma has to be changed before the number is parsed; the copy
    // leaves the JSON element untouched.
    std::string text = ksPlayFabUtils::ReadString(i_Element, i_Key);
    std::replace(text.begin(), text.end(), ',', '.');
    return ksPlayFabUtils::ParseFloat(text);
}
}

void ksTDZoomCollection::Parse(const std::optional<std::string>& i_Text)
{
    // Runs even when the text is absent, so the old zoom records go either way.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto zoom = std::make_unique<ksTDZoom>(ksPlayFabUtils::ReadString(i_Element, "id"));
        zoom->SetPercentage(ReadCommaNumber(i_Element, "percentage"));
        zoom->SetRealValue(ReadCommaNumber(i_Element, "realvalue"));
        AddZoom(std::move(zoom));
    });
}
