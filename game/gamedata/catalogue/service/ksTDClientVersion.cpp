/*
 * Reads the minimum Android and iOS versions from one JSON object.
 */
#include "game/gamedata/catalogue/service/ksTDClientVersion.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDClientVersion::Parse(const std::optional<std::string>& i_Text)
{
    // Cleared first, so a missing document leaves both texts empty and no minimum applies.
    Clear();
    const std::optional<nlohmann::json> document = ksTDParseUtils::ParseObject(i_Text);
    if (!document)
        return;
    m_AndroidVersion = ksPlayFabUtils::ReadString(*document, "android");
    m_IOSVersion = ksPlayFabUtils::ReadString(*document, "ios");
}
