#pragma once
#include "game/gamedata/ksTDCloudScriptGroup.h"
#include "game/gamedata/ksTDCloudScriptMethodDetail.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Rate settings of the cloud-function queue (title-data key "CloudScriptConfig"): the sliding
// window, the pause after each call and the back-off waits after failures, shared or per group.
class ksTDCloudScriptConfig
{
public:
    static inline const std::string s_TitleDataKey = "CloudScriptConfig";

    static constexpr bool kDefaultResetAllBackoffOnSuccess = false;
    static constexpr float kDefaultWaitBetweenRequests = 0.0f; // seconds
    static constexpr int32_t kDefaultMaxRequests = 5;
    static constexpr float kDefaultMaxTime = 10.0f; // seconds

    bool resetAllBackoffOnSuccess() const { return m_ResetAllBackoffOnSuccess; }
    float waitTimeBetweenRequests() const { return m_WaitBetweenRequests; }
    int32_t maxRequests() const { return m_MaxRequests; }
    float maxTime() const { return m_MaxTime; }
    int backoffCount() const { return static_cast<int>(m_Backoff.size()); }
    int groupCount() const { return static_cast<int>(m_Groups.size()); }
    int methodDetailCount() const { return static_cast<int>(m_MethodDetails.size()); }

    // The common wait at the index clamped into the list; 0 for an empty list.
    float GetBackoff(int i_Index) const { return ClampedBackoff(m_Backoff, i_Index); }
    // Nothing outside the list.
    const ksTDCloudScriptGroup* GetGroup(int i_Index) const;
    // The first group of exactly that name; an empty name finds none.
    const ksTDCloudScriptGroup* GetGroup(const std::string& i_GroupName) const;
    const ksTDCloudScriptMethodDetail* GetMethodDetail(int i_Index) const;
    // The first detail of exactly that function name; an empty name finds none.
    const ksTDCloudScriptMethodDetail* GetMethodDetail(const std::string& i_MethodName) const;

    void Clear();
    void SetResetAllBackoffOnSuccess(bool i_Reset) { m_ResetAllBackoffOnSuccess = i_Reset; }
    void SetWaitBetweenRequests(float i_Seconds) { m_WaitBetweenRequests = i_Seconds; }
    void SetRate(int32_t i_MaxRequests, float i_MaxTime)
    {
        m_MaxRequests = i_MaxRequests;
        m_MaxTime = i_MaxTime;
    }
    void AddBackoff(float i_Seconds) { m_Backoff.push_back(i_Seconds); }
    void AddGroup(std::optional<ksTDCloudScriptGroup> i_Group);
    void AddMethodDetail(std::optional<ksTDCloudScriptMethodDetail> i_Detail);

    // Clears the record and refills it in place from the document's text; absent text leaves
    // it cleared. Throws JsonReadError for invalid JSON or a member of the wrong kind; what was
    // read before the failure stays.
    void Parse(const std::optional<std::string>& i_Text);

    static float ClampedBackoff(const std::vector<float>& i_Waits, int i_Index);

private:
    bool m_ResetAllBackoffOnSuccess = kDefaultResetAllBackoffOnSuccess;
    float m_WaitBetweenRequests = kDefaultWaitBetweenRequests;
    int32_t m_MaxRequests = kDefaultMaxRequests;
    float m_MaxTime = kDefaultMaxTime;
    std::vector<float> m_Backoff;
    std::vector<ksTDCloudScriptGroup> m_Groups;
    std::vector<ksTDCloudScriptMethodDetail> m_MethodDetails;
};
