/*
 * Reads the download address, the folders and the version codes per platform from one JSON object,
 * writing straight into the fields.
 */
#include "game/gamedata/catalogue/service/ksTDAssetBundlesInfo.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDAssetBundlesInfo::Parse(const std::optional<std::string>& i_Text)
{
    // Parsed before any field is touched, so without a document the earlier values stay, or the
    // initial version codes of 1.
    const std::optional<nlohmann::json> document = ksTDParseUtils::ParseObject(i_Text);
    if (!document)
        return;
    m_Url = ksTDParseUtils::ReadName(*document, "url");
    m_WindowsFolder = ksTDParseUtils::ReadName(*document, "windows_folder");
    m_AndroidFolder = ksTDParseUtils::ReadName(*document, "android_folder");
    m_IOSFolder = ksTDParseUtils::ReadName(*document, "ios_folder");
    m_WindowsVersionCode = ksPlayFabUtils::ReadInt(*document, "windows_version_code");
    m_AndroidVersionCode = ksPlayFabUtils::ReadInt(*document, "android_version_code");
    m_IOSVersionCode = ksPlayFabUtils::ReadInt(*document, "ios_version_code");
}
