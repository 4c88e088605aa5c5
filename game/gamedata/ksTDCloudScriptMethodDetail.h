/*
 * Links a function to its group by name rather than by pointer, so a detail stays valid when the
 * groups are cleared or rebuilt. The group name is empty until SetGroup runs.
 */
#pragma once
#include <string>

// Which back-off group one cloud function belongs to.
class ksTDCloudScriptMethodDetail
{
public:
    ksTDCloudScriptMethodDetail() = default;
    explicit ksTDCloudScriptMethodDetail(std::string i_MethodName) : m_MethodName(std::move(i_MethodName)) {}

    const std::string& methodName() const { return m_MethodName; }
    const std::string& group() const { return m_Group; }
    void SetMethodName(std::string i_MethodName) { m_MethodName = std::move(i_MethodName); }
    void SetGroup(std::string i_Group) { m_Group = std::move(i_Group); }

private:
    std::string m_MethodName;
    std::string m_Group;
};
