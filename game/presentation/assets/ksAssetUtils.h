#pragma once
#include "game/presentation/assets/AssetBundleProvider.h"
#include "game/presentation/assets/AssetPackManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestrune
{
// The game's asset lookup: the packs built into the application first, then the downloaded
// bundles, which are only asked while the provider holds its manifest and no download runs.
class ksAssetUtils
{
public:
    template <typename T>
    static std::shared_ptr<T> GetAsset(const std::string& i_ContainerName, const std::string& i_AssetName)
    {
        if (std::shared_ptr<T> asset = AssetPackManager::GetAssetMain<T>(i_ContainerName, i_AssetName))
            return asset;
        if (BundlesAnswer())
            return AssetBundleProvider::GetAssetMain<T>(i_ContainerName, i_AssetName);
        return nullptr;
    }

    template <typename T>
    static std::shared_ptr<T> GetAsset(const std::vector<std::string>& i_ContainerNames, const std::string& i_AssetName)
    {
        if (std::shared_ptr<T> asset = AssetPackManager::GetAssetMain<T>(i_ContainerNames, i_AssetName))
            return asset;
        if (BundlesAnswer())
            return AssetBundleProvider::GetAssetMain<T>(i_ContainerNames, i_AssetName);
        return nullptr;
    }

private:
    static bool BundlesAnswer()
    {
        return AssetBundleProvider::isReadyMain() && !AssetBundleProvider::isDownloadingMain();
    }
};
}
