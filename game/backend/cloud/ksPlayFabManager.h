#pragma once
#include "engine/time/DateTime.h"
#include "game/backend/cloud/CloudScriptRevision.h"
#include "game/backend/cloud/ksPlayFabCloudScriptExecutionRequest.h"
#include "game/core/math/ShuffleRandom.h"
#include "game/core/runtime/Singleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ksPlayFabTitleData;
class ksPlayFabPlayerData;
class ksPlayFabStatistics;

// The game's entry to the back end: owns the title-data catalogue and the two player mirrors,
// builds the guest id, keeps the display name, and sends every cloud-function call through one
// queue, one call at a time, within a sliding window, per-group back-off and a pause.
class ksPlayFabManager : public Singleton<ksPlayFabManager>
{
public:
    static inline const std::string s_DefaultBackoffGroup = "Default";
    static inline const std::string s_KsPlayFabManagerConfigPath = "PlayFab/ksPlayFabManagerConfig";
    // MD5 of 32 "0": what the legacy identifier gives on a device where it finds nothing.
    static inline const std::string s_ZeroDeviceIdentifier = "cd9e459ea708a948d5c2f5a6ca8838cf";

    using Request = ksPlayFabCloudScriptExecutionRequest;
    using SuccessCallback = Request::SuccessCallback;
    using FailureCallback = Request::FailureCallback;

    // Back-off state of one group of cloud functions.
    class BackoffGroup
    {
    public:
        explicit BackoffGroup(std::string i_GroupName) : m_GroupName(std::move(i_GroupName)) {}
        const std::string& groupName() const { return m_GroupName; }
        int32_t backoffIndex() const { return m_BackoffIndex; }
        float timer() const { return m_Timer; }
        void SetBackoffIndex(int32_t i_Index) { m_BackoffIndex = i_Index; }
        void SetTimer(float i_Seconds) { m_Timer = i_Seconds; }
        // Counts the wait down, never below 0.
        void Step(float i_Seconds) { m_Timer = m_Timer - i_Seconds > 0.0f ? m_Timer - i_Seconds : 0.0f; }

    private:
        std::string m_GroupName;
        int32_t m_BackoffIndex = -1; // -1: no failure since the last reset
        float m_Timer = 0.0f;        // seconds still to wait
    };

    class CloudScriptHistoryEntry
    {
    public:
        CloudScriptHistoryEntry() = default;
        CloudScriptHistoryEntry(std::string i_FunctionName, DateTime i_Timestamp) : m_FunctionName(std::move(i_FunctionName)), m_Timestamp(i_Timestamp) {}
        const std::string& functionName() const { return m_FunctionName; }
        DateTime timestamp() const { return m_Timestamp; }
        void SetFunctionName(std::string i_Name) { m_FunctionName = std::move(i_Name); }
        void SetTimestamp(DateTime i_Timestamp) { m_Timestamp = i_Timestamp; }

    private:
        std::string m_FunctionName;
        DateTime m_Timestamp; // device local clock
    };

    // The calls sent, in sending order.
    class CloudScriptHistory
    {
    public:
        int entryCount() const { return static_cast<int>(m_Entries.size()); }
        void AddEntry(std::optional<CloudScriptHistoryEntry> i_Entry)
        {
            if (i_Entry)
                m_Entries.push_back(std::move(*i_Entry));
        }
        const CloudScriptHistoryEntry* GetEntry(int i_Index) const
        {
            return i_Index >= 0 && i_Index < entryCount() ? &m_Entries[static_cast<size_t>(i_Index)] : nullptr;
        }
        // Entries stamped within [left, right], both ends included.
        int GetRequestCountBetween(DateTime i_Left, DateTime i_Right) const;
        // Drops entries stamped strictly before the date.
        void DeleteHistoryBefore(DateTime i_Date);

    private:
        std::vector<CloudScriptHistoryEntry> m_Entries;
    };

    ksPlayFabManager();
    ~ksPlayFabManager() override;

    void Initialize();
    void Restart();
    bool initialized() const { return m_Initialized; }

    const std::string& forcedCustomId() const { return m_ForcedCustomId; }
    void SetForcedCustomId(std::string i_Id) { m_ForcedCustomId = std::move(i_Id); }
    bool randomCustomId() const { return m_RandomCustomId; }
    // Turning it on draws a new suffix from 0 to 9999; turning it off keeps the suffix.
    void SetRandomCustomId(bool i_Random);
    int32_t randomCustomIdIndex() const { return m_RandomCustomIdIndex; }
    // The source of the suffix draw; tests script it.
    void SetRandomSource(std::unique_ptr<ShuffleRandom> i_Random) { m_Random = std::move(i_Random); }
    const std::string& userDisplayName() const { return m_UserDisplayName; }
    CloudScriptRevision cloudScriptRevision() const { return m_CloudScriptRevision; }
    int32_t cloudScriptSpecificRevision() const { return m_CloudScriptSpecificRevision; }

    // Nothing before initialisation.
    ksPlayFabTitleData* titleData() const { return m_TitleData.get(); }
    ksPlayFabPlayerData* playerData() const { return m_PlayerData.get(); }
    ksPlayFabStatistics* statistics() const { return m_Statistics.get(); }

    // The id a guest logs in with; o_Valid false means: log in with the returned Android id.
    std::string BuildCustomId(bool& o_Valid) const;
    void SetUserDisplayName(std::string i_DisplayName, std::function<void()> i_OnSuccess, FailureCallback i_OnFail);

    // Cloud-function queue.
    void ExecuteCloudScript(std::string i_FunctionName, nlohmann::json i_Parameters, SuccessCallback i_OnSuccess, FailureCallback i_OnFail,
                            std::string i_Context);
    void ExecuteCloudScript(std::shared_ptr<Request> i_Request);
    static void AppendAppVersionToRequestParameters(Request& io_Request);
    void CancelCloudScriptRequest(const std::string& i_Context);
    void StartProcessCloudScriptRequestRoutine();
    void StopProcessCloudScriptRequestRoutine();
    void UpdateBackoffGroups();
    // True when the group's wait is over.
    bool CheckBackoffGroup(const std::string& i_GroupName);
    BackoffGroup& GetOrCreateBackoffGroup(const std::string& i_GroupName);
    void ResetBackoffGroup(const std::string& i_GroupName);
    void ResetAllBackoffGroups();
    void SetBackoffGroupTimer(const std::string& i_GroupName, float i_Seconds) { GetOrCreateBackoffGroup(i_GroupName).SetTimer(i_Seconds); }
    void IncBackoffGroupBackoffIndex(const std::string& i_GroupName, int32_t i_Amount);
    void SetBackoffGroupBackoffIndex(const std::string& i_GroupName, int32_t i_Index) { GetOrCreateBackoffGroup(i_GroupName).SetBackoffIndex(i_Index); }

    // Views of the queue's state.
    const CloudScriptHistory& cloudScriptHistory() const { return m_CloudScriptHistory; }
    int pendingRequestCount() const { return static_cast<int>(m_PendingCloudScriptRequest.size()); }
    const Request* currentProcessedRequest() const { return m_CurrentProcessedRequest.get(); }
    // Nothing for a group not created yet.
    const BackoffGroup* FindBackoffGroup(const std::string& i_GroupName) const;
    int backoffGroupCount() const { return static_cast<int>(m_BackoffGroups.size()); }

    // Static twins.
    KS_TWIN(Initialize)
    KS_TWIN(Restart)
    KS_TWIN(initialized)
    KS_TWIN(forcedCustomId)
    KS_TWIN(SetForcedCustomId)
    KS_TWIN(randomCustomId)
    KS_TWIN(SetRandomCustomId)
    KS_TWIN(userDisplayName)
    KS_TWIN(titleData)
    KS_TWIN(playerData)
    KS_TWIN(statistics)
    static std::string BuildCustomIdMain(bool& o_Valid)
    {
        if (ksPlayFabManager* self = Instance())
            return self->BuildCustomId(o_Valid);
        o_Valid = false;
        return "";
    }
    static void SetUserDisplayNameMain(std::string i_DisplayName, std::function<void()> i_OnSuccess, FailureCallback i_OnFail)
    {
        if (ksPlayFabManager* self = Instance())
            self->SetUserDisplayName(std::move(i_DisplayName), std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void ExecuteCloudScriptMain(std::string i_FunctionName, nlohmann::json i_Parameters, SuccessCallback i_OnSuccess = {},
                                       FailureCallback i_OnFail = {}, std::string i_Context = "")
    {
        if (ksPlayFabManager* self = Instance())
            self->ExecuteCloudScript(std::move(i_FunctionName), std::move(i_Parameters), std::move(i_OnSuccess), std::move(i_OnFail),
                                     std::move(i_Context));
        else
            KsCallFailure(i_OnFail);
    }
    static void CancelCloudScriptRequestMain(const std::string& i_Context)
    {
        if (ksPlayFabManager* self = Instance())
            self->CancelCloudScriptRequest(i_Context);
    }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What one sent call's handlers report to the routine.
    struct AnswerState
    {
        bool proceed = false;
        bool executionSuccedeed = false;
    };

    Coroutine ProcessCloudScriptRequests_Routine();
    void SendCurrentRequest(const std::shared_ptr<Request>& i_Request, const std::shared_ptr<AnswerState>& i_Answer);
    // Sets the group's next wait after a failure.
    void BackOff(const std::string& i_GroupName);

    bool m_Initialized = false;
    std::string m_ForcedCustomId;
    bool m_RandomCustomId = false;
    int32_t m_RandomCustomIdIndex = 0;
    std::string m_UserDisplayName;
    std::unique_ptr<ksPlayFabTitleData> m_TitleData;
    std::unique_ptr<ksPlayFabPlayerData> m_PlayerData;
    std::unique_ptr<ksPlayFabStatistics> m_Statistics;

    CloudScriptHistory m_CloudScriptHistory;
    std::deque<std::shared_ptr<Request>> m_PendingCloudScriptRequest;
    std::shared_ptr<Request> m_CurrentProcessedRequest;
    CoroutineHandle m_ProcessCloudScriptRequestRoutine;
    std::vector<BackoffGroup> m_BackoffGroups;

    CloudScriptRevision m_CloudScriptRevision = CloudScriptRevision::Live;
    int32_t m_CloudScriptSpecificRevision = 0;
    std::unique_ptr<ShuffleRandom> m_Random;
};
