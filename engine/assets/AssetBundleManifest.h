#pragma once
#include "engine/assets/AssetBundle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The list of a content server's bundles, with each bundle's version hash, CRC-32 and direct
// dependencies. It travels as the asset "AssetBundleManifest" (kind "manifest") of the
// manifest bundle:
//
//   {"bundles": [{"name": "icons", "hash": "3f2a...", "crc": 123456, "dependencies": ["base"]}, ...]}
class AssetBundleManifest
{
public:
    struct BundleInfo
    {
        std::string name;
        std::string hash;
        uint32_t crc = 0;
        std::vector<std::string> dependencies;
    };

    // Nothing for text that is not a manifest of that shape.
    static std::shared_ptr<AssetBundleManifest> Parse(const std::string& i_Text);
    std::string ToJson() const;

    void Add(BundleInfo i_Bundle);

    // Every bundle name, in manifest order.
    std::vector<std::string> GetAllAssetBundles() const;
    bool Contains(const std::string& i_Name) const { return Find(i_Name) != nullptr; }
    // Every bundle the named one needs, directly or through others, each once, the ones
    // needed by others before them; empty for an unknown bundle. Cycles are cut, and so are
    // chains deeper than kMaxDependencyDepth (the bundle at the cut is listed, not its needs).
    std::vector<std::string> GetAllDependencies(const std::string& i_Name) const;
    // Version hash ("" for an unknown bundle) and CRC-32 (0 for an unknown bundle).
    std::string GetAssetBundleHash(const std::string& i_Name) const;
    uint32_t GetAssetBundleCrc(const std::string& i_Name) const;

    static constexpr size_t kMaxDependencyDepth = 1024;

private:
    const BundleInfo* Find(const std::string& i_Name) const;

    std::vector<BundleInfo> m_Bundles;
    std::unordered_map<std::string, size_t> m_Index; // first bundle of each name

};
