#include "engine/assets/AssetBundleManifest.h"

#include "base/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const std::string& i_Text)
{
    const nlohmann::json doc = nlohmann::json::parse(i_Text, nullptr, false);
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        return nullptr;
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& entry : doc["bundles"])
    {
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
        manifest->m_Bundles.push_back(std::move(info));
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

const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(const std::string& i_Name) const
{
    for (const BundleInfo& b : m_Bundles)
        if (b.name == i_Name)
            return &b;
    return nullptr;
}

void AssetBundleManifest::CollectDependencies(const std::string& i_Name, std::vector<std::string>& o_Order,
                                              std::vector<std::string>& io_Visiting) const
{
    const BundleInfo* info = Find(i_Name);
    if (!info)
        return;
    io_Visiting.push_back(i_Name);
    for (const std::string& dep : info->dependencies)
    {
        if (std::ranges::find(io_Visiting, dep) != io_Visiting.end() || std::ranges::find(o_Order, dep) != o_Order.end())
            continue;
        CollectDependencies(dep, o_Order, io_Visiting);
        o_Order.push_back(dep);
    }
    io_Visiting.pop_back();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& i_Name) const
{
    std::vector<std::string> order, visiting;
    CollectDependencies(i_Name, order, visiting);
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
    return info ? info->crc : 0;
}
