/*
 * Turns manifest JSON into a list of bundles and back, and answers questions about bundles by
 * name. The list keeps manifest order, while an index from name to position serves the lookups.
 * Parsing adds each bundle through the same Add that code building a manifest uses, so both obey
 * the same rule for repeated names.
 */
#include "engine/assets/AssetBundleManifest.h"

#include "base/Json.h"
#include "engine/core/JsonInput.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& i_Text)
{
    const nlohmann::json doc = JsonInput::Parse(i_Text);
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        return nullptr;
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& entry : doc["bundles"])
    {
        // One malformed entry refuses the whole manifest. Only the name is required; the other
        // fields keep their defaults when absent, but a wrong type is an error.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return nullptr;
        BundleInfo info;
        info.name = entry["name"].get<std::string>();
        if (entry.contains("hash"))
        {
            if (!entry["hash"].is_string())
                return nullptr;
            info.hash = entry["hash"].get<std::string>();
        }
        if (entry.contains("crc"))
        {
            // Negative and fractional numbers fail the unsigned test. The range is checked before
            // narrowing, as 4294967296 would otherwise turn into 0.
            if (!entry["crc"].is_number_unsigned() || entry["crc"].get<uint64_t>() > 0xFFFFFFFFu)
                return nullptr;
            info.crc = static_cast<uint32_t>(entry["crc"].get<uint64_t>());
        }
        if (entry.contains("dependencies"))
        {
            if (!entry["dependencies"].is_array())
                return nullptr;
            for (const auto& dep : entry["dependencies"])
            {
                if (!dep.is_string())
                    return nullptr;
                info.dependencies.push_back(dep.get<std::string>());
            }
        }
        manifest->Add(std::move(info));
    }
    return manifest;
}

std::string AssetBundleManifest::ToJson() const
{
    nlohmann::ordered_json doc;
    doc["bundles"] = nlohmann::ordered_json::array();
    for (const BundleInfo& b : m_Bundles)
        doc["bundles"].push_back({{"name", b.name}, {"hash", b.hash}, {"crc", b.crc}, {"dependencies", b.dependencies}});
    return Json::Dump(doc, 2);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    for (const BundleInfo& b : m_Bundles)
        names.push_back(b.name);
    return names;
}

void AssetBundleManifest::Add(BundleInfo i_Bundle)
{
    // Must come before the push: size() is still the new bundle's position and the name has not
    // been moved away. A repeated name keeps its first position, though both bundles stay in the
    // list.
    m_Index.try_emplace(i_Bundle.name, m_Bundles.size());
    m_Bundles.push_back(std::move(i_Bundle));
}

// The pointer goes into m_Bundles, so a later Add can invalidate it.
const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(const std::string& i_Name) const
{
    auto it = m_Index.find(i_Name);
    return it == m_Index.end() ? nullptr : &m_Bundles[it->second];
}

// With a needing [b, c] and b needing [c], the walk goes a, b, c, lists c, then b, and skips a's
// own c: the result is c, b.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& i_Name) const
{
    // Depth first, each bundle after the ones it needs. Walked with a stack of its own: a
    // downloaded manifest can chain any number of bundles.
    struct Step
    {
        const BundleInfo* info;
        size_t next = 0;
    };
    std::vector<std::string> order;
    std::unordered_set<std::string> onPath, listed;
    std::vector<Step> path;
    if (const BundleInfo* root = Find(i_Name))
    {
        path.push_back({root});
        onPath.insert(i_Name);
    }
    while (!path.empty())
    {
        Step& step = path.back();
        if (step.next == step.info->dependencies.size())
        {
            onPath.erase(step.info->name);
            path.pop_back();
            if (!path.empty())
            {
                // The parent's next still points at the bundle just finished, as it was not
                // advanced on the way down. It is listed and stepped past only now, after its own
                // needs.
                const std::string& done = path.back().info->dependencies[path.back().next++];
                if (listed.insert(done).second)
                    order.push_back(done);
            }
            continue;
        }
        const std::string& dep = step.info->dependencies[step.next];
        const BundleInfo* info = Find(dep);
        // A name on the path closes a cycle; a listed one was reached by another route.
        if (onPath.contains(dep) || listed.contains(dep))
        {
            ++step.next;
            continue;
        }
        // A bundle the manifest doesn't describe is still listed, so the caller learns of it. The
        // depth counts the root.
        if (!info || path.size() >= kMaxDependencyDepth)
        {
            ++step.next;
            listed.insert(dep);
            order.push_back(dep);
            continue;
        }
        onPath.insert(dep);
        // This may move the steps in memory, so the step reference must not be used after it.
        path.push_back({info});
    }
    std::erase(order, i_Name);
    return order;
}

std::string AssetBundleManifest::GetAssetBundleHash(const std::string& i_Name) const
{
    const BundleInfo* info = Find(i_Name);
    return info ? info->hash : std::string();
}

uint32_t AssetBundleManifest::GetAssetBundleCrc(const std::string& i_Name) const
{
    const BundleInfo* info = Find(i_Name);
    // 0 is also the answer for a known bundle whose entry had no crc.
    return info ? info->crc : 0;
}
