/*
 * Rebuilds the sight list from its JSON text. Each element visited becomes one ksTDSight, which
 * joins the list once all its fields are set.
 */
#include "game/gamedata/catalogue/weapons/ksTDSights.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

using Reader = ksPlayFabUtils;

void ksTDSights::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto sight = std::make_unique<ksTDSight>(Reader::ReadString(i_Element, "id"));
        sight->SetIconName(Reader::ReadString(i_Element, "icon"));
        // A point is spread over two number keys in the document; the braces join them into one
        // Vector2, x first.
        sight->SetCenter({Reader::ReadFloat(i_Element, "center_x"), Reader::ReadFloat(i_Element, "center_y")});
        sight->SetMuzleIconName(Reader::ReadString(i_Element, "muzleicon"));
        sight->SetMuzlePosition({Reader::ReadFloat(i_Element, "muzleposx"), Reader::ReadFloat(i_Element, "muzleposy")});
        sight->SetMuzleTime(Reader::ReadFloat(i_Element, "muzletime"));
        sight->SetZoomMaskSize(Reader::ReadInt(i_Element, "zoommasksize"));
        // The document's switch is turned into a bool by ReadFlag, the helper also used for the
        // weapon flags.
        sight->SetHasZoom(ksTDParseUtils::ReadFlag(i_Element, "zoom"));
        sight->SetScopeIconName(Reader::ReadString(i_Element, "scopeicon"));
        AddSight(std::move(sight));
    });
}
