/*
 * Reads the content-delivery switch and its external address from one JSON object; both fields are
 * overwritten together, without a clear beforehand.
 */
#include "game/gamedata/catalogue/service/ksTDApplicationCDN.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDApplicationCDN::Parse(const std::optional<std::string>& i_Text)
{
    const std::optional<nlohmann::json> document = ksTDParseUtils::ParseObject(i_Text);
    if (!document)
        return;
    m_UsePlayFab = ksPlayFabUtils::ReadBool(*document, "usePlayFab");
    m_ExternUrl = ksPlayFabUtils::ReadString(*document, "externUrl");
}
