#pragma once
#include <memory>
#include <string>
#include <vector>

// Facebook settings: the read permissions a login asks for by default.
class FacebookConfig
{
public:
    static inline const std::string s_ResourcePath = "Facebook/FacebookConfig";
    // Nothing when the record is missing or not a JSON object.
    static std::unique_ptr<FacebookConfig> Load(const std::string& i_Path = s_ResourcePath);

    int defaultLoginPermissionCount() const { return static_cast<int>(m_DefaultLoginPermissions.size()); }
    std::string GetDefaultLoginPermission(int i_Index) const;
    std::vector<std::string> BuildDefaultLoginPermissionList() const;

    std::vector<std::string> m_DefaultLoginPermissions;
};
