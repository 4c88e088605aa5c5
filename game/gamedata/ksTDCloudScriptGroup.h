#pragma once
#include <string>
#include <vector>

// A named back-off group of the cloud-function queue with its own list of waits.
class ksTDCloudScriptGroup
{
public:
    ksTDCloudScriptGroup() = default;
    explicit ksTDCloudScriptGroup(std::string i_GroupName) : m_GroupName(std::move(i_GroupName)) {}

    const std::string& groupName() const { return m_GroupName; }
    int backoffCount() const { return static_cast<int>(m_Backoff.size()); }
    void AddBackoff(float i_Seconds) { m_Backoff.push_back(i_Seconds); }
    // The wait at the index clamped into the list; 0 for an empty list.
    float GetBackoff(int i_Index) const;

private:
    std::string m_GroupName;
    std::vector<float> m_Backoff; // seconds
};
