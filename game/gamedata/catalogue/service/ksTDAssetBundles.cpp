/*
 * Rebuilds the list of downloadable bundles, with a general, an Android and an iOS version for
 * each.
 */
#include "game/gamedata/catalogue/service/ksTDAssetBundles.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDAssetBundles::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        // The name has no setter and also serves as id(), so it must be known when the bundle is
        // made.
        auto bundle = std::make_unique<ksTDAssetBundle>(ksPlayFabUtils::ReadString(i_Element, "name"));
        bundle->SetVersion(ksPlayFabUtils::ReadInt(i_Element, "version"));
        bundle->SetAndroidVersion(ksPlayFabUtils::ReadInt(i_Element, "android"));
        bundle->SetIOSVersion(ksPlayFabUtils::ReadInt(i_Element, "ios"));
        AddAssetBundle(std::move(bundle));
    });
}
