/*
 * Loads the bundle sets of each application version and picks one of them, either by exact version
 * text or as the best fit for a given version. The pointers returned belong to the list and end
 * with Clear or the next Parse.
 */
#include "game/gamedata/catalogue/service/ksTDAssetBundlesConfig.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"
#include "game/gamedata/rules/VersionUtils.h"
#include "BuildConfig.h"

const ksTDAssetBundlesConfigEntry* ksTDAssetBundlesConfig::GetVersion(std::string_view i_Version) const
{
    // This compares text, not numbers: "1.2" does not find a set listed as "1.2.0".
    for (const auto& entry : m_Versions)
        if (entry->version() == i_Version)
            return entry.get();
    return nullptr;
}

const ksTDAssetBundlesConfigEntry* ksTDAssetBundlesConfig::GetCurrentVersion() const { return GetVersion(KS_VERSION); }

const ksTDAssetBundlesConfigEntry* ksTDAssetBundlesConfig::GetBestVersion(const std::string& i_ApplicationVersion) const
{
    const ksTDAssetBundlesConfigEntry* best = nullptr;
    for (const auto& entry : m_Versions)
    {
        // Stopping here relies on the ascending order. With sets 1.0, 1.5 and 2.0 and application
        // version 1.6, the first two pass, 2.0 ends the loop and 1.5 is returned.
        if (!Kestrune::VersionUtils::CheckVersion(i_ApplicationVersion, entry->version()))
            break;
        best = entry.get();
    }
    return best;
}

void ksTDAssetBundlesConfig::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    const std::optional<nlohmann::json> document = ksTDParseUtils::ParseObject(i_Text);
    if (!document)
        return;
    ksTDParseUtils::ForEachObject(PlayFabUtils::ReadJsonArray(&*document, "versions"), [this](const nlohmann::json& i_Element) {
        auto entry = std::make_unique<ksTDAssetBundlesConfigEntry>();
        entry->SetVersion(ksTDParseUtils::ReadName(i_Element, "version"));
        entry->SetUrl(ksTDParseUtils::ReadName(i_Element, "url"));
        entry->SetWindowsVersionCode(ksPlayFabUtils::ReadInt(i_Element, "windows_version_code"));
        entry->SetAndroidVersionCode(ksPlayFabUtils::ReadInt(i_Element, "android_version_code"));
        entry->SetIOSVersionCode(ksPlayFabUtils::ReadInt(i_Element, "ios_version_code"));
        // The inner callback holds entry by reference, so the bundles must be added before entry
        // is moved into the list below.
        ksTDParseUtils::ForEachObject(PlayFabUtils::ReadJsonArray(&i_Element, "bundles"), [&entry](const nlohmann::json& i_Bundle) {
            entry->AddBundle(std::make_unique<ksTDAssetBundlesConfigEntry::ksTDBundle>(ksTDParseUtils::ReadName(i_Bundle, "name")));
        });
        AddVersion(std::move(entry));
    });
}
