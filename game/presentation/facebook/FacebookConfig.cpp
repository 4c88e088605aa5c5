/*
 * Reads the default login permissions from a JSON resource and hands them out by index or as a
 * filtered list.
 */
#include "game/presentation/facebook/FacebookConfig.h"

#include "engine/resources/Resources.h"

std::unique_ptr<FacebookConfig> FacebookConfig::Load(const std::string& i_Path)
{
    auto json = Resources::LoadJson(i_Path);
    if (!json || !json->is_object())
        return nullptr;
    auto config = std::make_unique<FacebookConfig>();
    // An entry that is not a string is kept as an empty one, so indices match the record:
    // ["email", 5] gives a count of 2, but a built list holding just "email". A missing array
    // leaves the list empty and the load still succeeds.
    if (auto it = json->find("defaultLoginPermissions"); it != json->end() && it->is_array())
        for (const auto& entry : *it)
            config->m_DefaultLoginPermissions.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    return config;
}

std::string FacebookConfig::GetDefaultLoginPermission(int i_Index) const
{
    if (i_Index < 0 || i_Index >= defaultLoginPermissionCount())
        return {};
    return m_DefaultLoginPermissions[static_cast<size_t>(i_Index)];
}

std::vector<std::string> FacebookConfig::BuildDefaultLoginPermissionList() const
{
    std::vector<std::string> list;
    for (const std::string& permission : m_DefaultLoginPermissions)
        if (!permission.empty())
            list.push_back(permission);
    return list;
}
