/*
 * Turns the queue's JSON settings into a record in memory and answers lookups on it. Parse resets
 * the record through Clear, then reads the common settings, the groups and the method details,
 * each section being optional. A detail refers to its group only by name, so getting from a
 * function to its waits takes two lookups. The pointers returned point into the vectors, so a
 * Clear, a Parse or an addition to the same list can leave them dangling.
 */
#include "game/gamedata/ksTDCloudScriptConfig.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

using nlohmann::json;

namespace
{
// Each wait is a text in the invariant number form; anything else counts as 0.
template <typename Add>
void ReadWaits(const json* i_Array, Add i_Add)
{
    if (!i_Array)
        return;
    // An element that is not text still adds a 0, so later waits keep their positions: ["1", 2,
    // "4"] gives 1, 0, 4.
    for (const json& element : *i_Array)
        i_Add(element.is_string() ? ksPlayFabUtils::ParseFloat(element.get<std::string>()) : 0.0f);
}

// A name member: a missing, null or non-text value names nothing.
std::string ReadName(const json& i_Object, std::string_view i_Key) { return PlayFabUtils::GetString(&i_Object, i_Key).value_or(""); }
}

// With waits 1, 2, 5, index -1 gives 1, index 1 gives 2 and index 7 gives 5, so a growing failure
// count stays at the last wait.
float ksTDCloudScriptConfig::ClampedBackoff(const std::vector<float>& i_Waits, int i_Index)
{
    if (i_Waits.empty())
        return 0.0f;
    // Must come before the cast below, which would turn -1 into a huge index and select the last
    // wait.
    if (i_Index < 0)
        return i_Waits.front();
    if (static_cast<size_t>(i_Index) >= i_Waits.size())
        return i_Waits.back();
    return i_Waits[static_cast<size_t>(i_Index)];
}

const ksTDCloudScriptGroup* ksTDCloudScriptConfig::GetGroup(int i_Index) const
{
    return i_Index >= 0 && i_Index < groupCount() ? &m_Groups[static_cast<size_t>(i_Index)] : nullptr;
}

const ksTDCloudScriptGroup* ksTDCloudScriptConfig::GetGroup(const std::string& i_GroupName) const
{
    if (i_GroupName.empty())
        return nullptr;
    for (const ksTDCloudScriptGroup& group : m_Groups)
        if (group.groupName() == i_GroupName)
            return &group;
    return nullptr;
}

const ksTDCloudScriptMethodDetail* ksTDCloudScriptConfig::GetMethodDetail(int i_Index) const
{
    return i_Index >= 0 && i_Index < methodDetailCount() ? &m_MethodDetails[static_cast<size_t>(i_Index)] : nullptr;
}

const ksTDCloudScriptMethodDetail* ksTDCloudScriptConfig::GetMethodDetail(const std::string& i_MethodName) const
{
    if (i_MethodName.empty())
        return nullptr;
    for (const ksTDCloudScriptMethodDetail& detail : m_MethodDetails)
        if (detail.methodName() == i_MethodName)
            return &detail;
    return nullptr;
}

void ksTDCloudScriptConfig::Clear()
{
    m_ResetAllBackoffOnSuccess = kDefaultResetAllBackoffOnSuccess;
    m_WaitBetweenRequests = kDefaultWaitBetweenRequests;
    m_MaxRequests = kDefaultMaxRequests;
    m_MaxTime = kDefaultMaxTime;
    m_Backoff.clear();
    m_Groups.clear();
    m_MethodDetails.clear();
}

void ksTDCloudScriptConfig::AddGroup(std::optional<ksTDCloudScriptGroup> i_Group)
{
    if (i_Group)
        m_Groups.push_back(std::move(*i_Group));
}

void ksTDCloudScriptConfig::AddMethodDetail(std::optional<ksTDCloudScriptMethodDetail> i_Detail)
{
    if (i_Detail)
        m_MethodDetails.push_back(std::move(*i_Detail));
}

void ksTDCloudScriptConfig::Parse(const std::optional<std::string>& i_Text)
{
    // The readers below only append, so without this a second parse would add to the old lists; it
    // also leaves the defaults in force when "common" is absent.
    Clear();
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Text, JsonKind::Object);
    if (!document)
        return;

    // A present "common" replaces all four settings, so a key missing inside it reads 0/false.
    if (const json* common = PlayFabUtils::ReadJsonObject(&*document, "common"))
    {
        m_ResetAllBackoffOnSuccess = ksPlayFabUtils::ReadBool(common, "reset_all_backoff_on_success");
        m_WaitBetweenRequests = ksPlayFabUtils::ReadFloat(common, "wait_between_requests");
        m_MaxRequests = ksPlayFabUtils::ReadInt(common, "max_requests");
        m_MaxTime = ksPlayFabUtils::ReadFloat(common, "max_time");
        ReadWaits(PlayFabUtils::ReadJsonArray(common, "backoff"), [this](float i_Wait) { AddBackoff(i_Wait); });
    }

    if (const json* groups = PlayFabUtils::ReadJsonArray(&*document, "groups"))
    {
        for (const json& element : *groups)
        {
            // Skipped elements take no index: in [{A}, 3, {B}] the group B ends up at index 1.
            if (!element.is_object())
                continue;
            // A group without a name is still stored, but only the lookup by index can reach it.
            ksTDCloudScriptGroup group(ReadName(element, "group_name"));
            ReadWaits(PlayFabUtils::ReadJsonArray(&element, "backoff"), [&group](float i_Wait) { group.AddBackoff(i_Wait); });
            AddGroup(std::move(group));
        }
    }

    if (const json* details = PlayFabUtils::ReadJsonArray(&*document, "method_details"))
    {
        for (const json& element : *details)
        {
            if (!element.is_object())
                continue;
            ksTDCloudScriptMethodDetail detail(ReadName(element, "method_name"));
            // The name is not checked against the groups read above, so looking it up later can
            // return null.
            detail.SetGroup(ReadName(element, "group"));
            AddMethodDetail(std::move(detail));
        }
    }
}
