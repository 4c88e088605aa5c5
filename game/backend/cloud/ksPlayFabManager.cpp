/*
 * Sends cloud-function calls one at a time, and looks after the guest id and display name.
 * ExecuteCloudScript queues a request; a coroutine takes the front one, waits for room in the
 * sliding window and then for its back-off group, sends it and polls the AnswerState its handlers
 * fill, then resets or backs off. Initialize must come first, since it creates the title data the
 * routine reads. Update counts the back-off timers down; without it a group that failed would stay
 * blocked. m_CurrentProcessedRequest ties an answer to its call.
 */
#include "game/backend/cloud/ksPlayFabManager.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/cloud/ksPlayFabManagerConfig.h"
#include "game/core/device/AndroidUtils.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/analytics/GA.h"

#include <algorithm>
#include "BuildConfig.h"

using nlohmann::json;

namespace
{
// The fallbacks apply only when the routine starts without title data.
constexpr float kFallbackMaxTime = ksTDCloudScriptConfig::kDefaultMaxTime;
constexpr int32_t kFallbackMaxRequests = ksTDCloudScriptConfig::kDefaultMaxRequests;
constexpr float kFallbackWaitBetweenRequests = ksTDCloudScriptConfig::kDefaultWaitBetweenRequests;
constexpr bool kFallbackResetAll = ksTDCloudScriptConfig::kDefaultResetAllBackoffOnSuccess;
constexpr int kSuffixRange = 10000; // random guest-id suffixes 0..9999

std::string ErrorCodeName(const BackendError* i_Error)
{
    // Analytics gets the name if there is one, else the number as text: code 1199 with an empty
    // name gives "1199".
    if (!i_Error)
        return "UnknownError";
    return i_Error->errorName.empty() ? std::to_string(i_Error->code) : i_Error->errorName;
}
}

// ---- History

int ksPlayFabManager::CloudScriptHistory::GetRequestCountBetween(DateTime i_Left, DateTime i_Right) const
{
    // Scans all entries, so the result does not depend on their order; entries older than the
    // window may stay in the list without being counted.
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(), [&](const CloudScriptHistoryEntry& e) {
        return i_Left <= e.timestamp() && e.timestamp() <= i_Right;
    }));
}

void ksPlayFabManager::CloudScriptHistory::DeleteHistoryBefore(DateTime i_Date)
{
    std::erase_if(m_Entries, [&](const CloudScriptHistoryEntry& e) { return e.timestamp() < i_Date; });
}

// ---- Life cycle

ksPlayFabManager::ksPlayFabManager() : m_Random(std::make_unique<ShuffleRandom>()) {}
// Defined here because the header only forward-declares the types its unique_ptr members own;
// destroying them needs the full types included above.
ksPlayFabManager::~ksPlayFabManager() = default;

void ksPlayFabManager::Initialize()
{
    if (m_Initialized)
        return;
    m_CloudScriptHistory = CloudScriptHistory();
    m_PendingCloudScriptRequest.clear();
    m_BackoffGroups.clear();

    m_TitleData = std::make_unique<ksPlayFabTitleData>();
    m_PlayerData = std::make_unique<ksPlayFabPlayerData>();
    m_Statistics = std::make_unique<ksPlayFabStatistics>();
    m_TitleData->Initialize();
    m_PlayerData->Initialize();
    m_Statistics->Initialize();

    // Without a readable config the members keep their initial values, Live and 0.
    if (std::optional<ksPlayFabManagerConfig> config = ksPlayFabManagerConfig::Load(s_KsPlayFabManagerConfigPath))
    {
        m_CloudScriptRevision = config->cloudScriptRevision();
        m_CloudScriptSpecificRevision = config->cloudScriptSpecificRevision();
    }

    // Started after the title data is created: the routine takes the address of its configuration
    // once, at its start.
    StartProcessCloudScriptRequestRoutine();
    m_Initialized = true;
}

void ksPlayFabManager::Restart()
{
    if (!m_Initialized)
        return;
    // The three objects are emptied, not replaced, so pointers handed out by titleData, playerData
    // and statistics stay valid.
    m_TitleData->ClearData();
    m_PlayerData->ClearData();
    // The statistics go too: the next login may be another account.
    m_Statistics->ClearData();

    // Flags are set before the list is cleared, because the handlers of a call in flight, or a
    // caller, can still hold a request and will look at isCanceled. The callbacks of the dropped
    // calls are not run.
    for (const std::shared_ptr<Request>& request : m_PendingCloudScriptRequest)
        request->Cancel();
    if (m_CurrentProcessedRequest)
        m_CurrentProcessedRequest->Cancel();
    m_PendingCloudScriptRequest.clear();
    m_CurrentProcessedRequest.reset();

    PlayFabManager::RestartMain();
    StartProcessCloudScriptRequestRoutine();
}

void ksPlayFabManager::OnEnable()
{
    // Before initialisation nothing is started; Initialize starts the routine itself. Calls still
    // queued when the object was disabled are taken up again here.
    if (m_Initialized)
        StartProcessCloudScriptRequestRoutine();
}

void ksPlayFabManager::OnDisable()
{
    StopProcessCloudScriptRequestRoutine();
}

void ksPlayFabManager::Update()
{
    if (m_Initialized)
        UpdateBackoffGroups();
}

// ---- Guest id and display name

void ksPlayFabManager::SetRandomCustomId(bool i_Random)
{
    // Setting the same value again must not draw a new suffix, or the guest id would change under
    // the player.
    if (i_Random == m_RandomCustomId)
        return;
    m_RandomCustomId = i_Random;
    if (m_RandomCustomId)
        m_RandomCustomIdIndex = m_Random->Next(kSuffixRange);
}

std::string ksPlayFabManager::BuildCustomId(bool& o_Valid) const
{
    o_Valid = true;
    std::string id = !m_ForcedCustomId.empty() ? m_ForcedCustomId : AndroidUtils::GetOldDeviceIdentifier(false);
    if (id == s_ZeroDeviceIdentifier)
    {
        // Every device without identifiers gives this digest: it must not become a shared account.
        o_Valid = false;
        // The Android id may be absent too; the result is then empty, with o_Valid false.
        id = AndroidUtils::GetAndroidId().value_or("");
    }
    // A suffix on an empty id would make a short id shared by every such device.
    if (m_RandomCustomId && !id.empty())
        id += std::to_string(m_RandomCustomIdIndex);
    // The suffix is not padded: id "abc" with index 42 gives "abc42". It is also added to a forced
    // id and to the Android id.
    return id;
}

void ksPlayFabManager::SetUserDisplayName(std::string i_DisplayName, std::function<void()> i_OnSuccess, FailureCallback i_OnFail)
{
    // The answer can arrive after the manager is gone; the name is then not stored, but the
    // caller's callback still runs.
    WeakRef<ksPlayFabManager> self(this);
    PlayFabManager::UpdateUserTitleDisplayNameMain(
        std::move(i_DisplayName),
        [self, onSuccess = std::move(i_OnSuccess)](const json& i_Result) {
            if (ksPlayFabManager* manager = self.Get())
            {
                // An answer without a text name empties the stored one.
                const auto name = i_Result.find("DisplayName");
                manager->m_UserDisplayName = name != i_Result.end() && name->is_string() ? name->get<std::string>() : "";
            }
            if (onSuccess)
                onSuccess();
        },
        [onFail = std::move(i_OnFail)](const BackendError* i_Error) {
            if (onFail)
                onFail(i_Error);
        });
}

// ---- Queue

void ksPlayFabManager::ExecuteCloudScript(std::string i_FunctionName, json i_Parameters, SuccessCallback i_OnSuccess, FailureCallback i_OnFail,
                                          std::string i_Context)
{
    // A call that can never be sent says so at once: a caller waiting on it would wait for good.
    if (!m_Initialized || i_FunctionName.empty())
    {
        Log::Warning(std::string("[ksPlayFabManager] CloudScript ") + (i_FunctionName.empty() ? "without a name" : i_FunctionName) +
                     " refused: " + (m_Initialized ? "no function name." : "the back end is not initialised."));
        KsCallFailure(i_OnFail);
        return;
    }
    ExecuteCloudScript(std::make_shared<Request>(std::move(i_FunctionName), std::move(i_Parameters), std::move(i_OnSuccess),
                                                 std::move(i_OnFail), std::move(i_Context)));
}

void ksPlayFabManager::ExecuteCloudScript(std::shared_ptr<Request> i_Request)
{
    if (!m_Initialized || !i_Request || i_Request->functionName().empty())
    {
        // The request's own failure callback reports the refusal; a null request has none, so it
        // is dropped in silence.
        if (i_Request)
            KsCallFailure(i_Request->onFail());
        return;
    }
    // The group is fixed now: configuration loaded later does not move a queued call. A detail
    // naming no group keeps the call in the default group, so its failures still back off.
    std::string group = s_DefaultBackoffGroup;
    if (m_TitleData)
        if (const ksTDCloudScriptMethodDetail* detail = m_TitleData->cloudScriptConfig().GetMethodDetail(i_Request->functionName()))
            if (!detail->group().empty())
                group = detail->group();
    i_Request->SetBackoffGroup(std::move(group));
    AppendAppVersionToRequestParameters(*i_Request);
    m_PendingCloudScriptRequest.push_back(std::move(i_Request));
}

void ksPlayFabManager::AppendAppVersionToRequestParameters(Request& io_Request)
{
    // Only an object can take the member; null or array parameters are sent as they are. An
    // appVersion given by the caller is overwritten.
    if (io_Request.paramters().is_object())
        io_Request.paramters()["appVersion"] = KS_VERSION;
}

void ksPlayFabManager::CancelCloudScriptRequest(const std::string& i_Context)
{
    if (!m_Initialized)
        return;
    // The current request is only flagged. If it is still waiting, the routine skips the send; if
    // it is already sent, the handlers hold the answer back. Its callbacks stay, so one that
    // cancels its own context is not destroyed while it runs.
    if (m_CurrentProcessedRequest && m_CurrentProcessedRequest->CheckContext(i_Context))
        m_CurrentProcessedRequest->Cancel();
    for (const std::shared_ptr<Request>& request : m_PendingCloudScriptRequest)
    {
        if (!request->CheckContext(i_Context))
            continue;
        // A cancelled request keeps its place until the routine reaches it, and
        // pendingRequestCount still counts it. Clearing parameters and callbacks now frees what
        // they hold.
        request->SetParameters(nullptr);
        request->SetOnSuccessCallback({});
        request->SetOnFailCallback({});
        request->Cancel();
    }
}

void ksPlayFabManager::StartProcessCloudScriptRequestRoutine()
{
    // Stopping first keeps two routines from taking calls off the same queue.
    StopProcessCloudScriptRequestRoutine();
    if (isActiveAndEnabled())
        m_ProcessCloudScriptRequestRoutine = StartCoroutine(ProcessCloudScriptRequests_Routine());
}

void ksPlayFabManager::StopProcessCloudScriptRequestRoutine()
{
    // A call in flight is abandoned: its handlers find it is no longer current.
    if (m_ProcessCloudScriptRequestRoutine.IsRunning())
        StopCoroutine(m_ProcessCloudScriptRequestRoutine);
    m_ProcessCloudScriptRequestRoutine = CoroutineHandle();
    m_CurrentProcessedRequest.reset();
}

void ksPlayFabManager::UpdateBackoffGroups()
{
    const float step = Time::deltaTime();
    for (BackoffGroup& group : m_BackoffGroups)
        group.Step(step);
}

// The exact comparison with 0 works because Step clamps to 0 and a reset sets 0. An unknown group
// is created with timer 0 and so passes at once.
bool ksPlayFabManager::CheckBackoffGroup(const std::string& i_GroupName) { return GetOrCreateBackoffGroup(i_GroupName).timer() == 0.0f; }

ksPlayFabManager::BackoffGroup& ksPlayFabManager::GetOrCreateBackoffGroup(const std::string& i_GroupName)
{
    for (BackoffGroup& group : m_BackoffGroups)
        if (group.groupName() == i_GroupName)
            return group;
    // Adding a group can move the others in the vector, so a reference from an earlier call must
    // not be used after this.
    return m_BackoffGroups.emplace_back(i_GroupName);
}

const ksPlayFabManager::BackoffGroup* ksPlayFabManager::FindBackoffGroup(const std::string& i_GroupName) const
{
    for (const BackoffGroup& group : m_BackoffGroups)
        if (group.groupName() == i_GroupName)
            return &group;
    return nullptr;
}

void ksPlayFabManager::ResetBackoffGroup(const std::string& i_GroupName)
{
    BackoffGroup& group = GetOrCreateBackoffGroup(i_GroupName);
    group.SetBackoffIndex(-1);
    group.SetTimer(0.0f);
}

void ksPlayFabManager::ResetAllBackoffGroups()
{
    for (BackoffGroup& group : m_BackoffGroups)
    {
        group.SetBackoffIndex(-1);
        group.SetTimer(0.0f);
    }
}

void ksPlayFabManager::IncBackoffGroupBackoffIndex(const std::string& i_GroupName, int32_t i_Amount)
{
    BackoffGroup& group = GetOrCreateBackoffGroup(i_GroupName);
    // Changes only the position in the back-off table; a wait already running keeps its length.
    group.SetBackoffIndex(group.backoffIndex() + i_Amount);
}

void ksPlayFabManager::BackOff(const std::string& i_GroupName)
{
    BackoffGroup& group = GetOrCreateBackoffGroup(i_GroupName);
    // The index starts at -1, so the first failure uses step 0, the second step 1, and so on until
    // a success resets it.
    const int32_t index = group.backoffIndex() + 1;
    float wait = 0.0f;
    if (m_TitleData)
    {
        const ksTDCloudScriptConfig& config = m_TitleData->cloudScriptConfig();
        // A group without its own entry in the configuration uses the common back-off steps.
        const ksTDCloudScriptGroup* own = config.GetGroup(i_GroupName);
        wait = own ? own->GetBackoff(index) : config.GetBackoff(index);
    }
    group.SetBackoffIndex(index);
    group.SetTimer(wait);
}

void ksPlayFabManager::SendCurrentRequest(const std::shared_ptr<Request>& i_Request, const std::shared_ptr<AnswerState>& i_Answer)
{
    // Recorded on sending, not on answer, so a call that fails also takes up room in the window.
    m_CloudScriptHistory.AddEntry(CloudScriptHistoryEntry(i_Request->functionName(), Clock::LocalNow()));
    Log::Info("[ksPlayFabManager] Executing CloudScript " + i_Request->functionName() + " [" + i_Request->backoffGroup() + "].");

    // Each handler serves the request its call was sent for; once that request is no longer
    // current (the routine was restarted), the answer reaches nobody.
    WeakRef<ksPlayFabManager> self(this);
    auto isCurrent = [self, i_Request] {
        ksPlayFabManager* manager = self.Get();
        return manager && manager->m_CurrentProcessedRequest == i_Request;
    };
    auto onSuccess = [isCurrent, i_Request, i_Answer](const json& i_Result) {
        const bool current = isCurrent();
        const std::string name = current ? i_Request->functionName() : "UnknownFunction";
        const auto error = i_Result.find("Error");
        // The call itself can succeed while the script fails. Such an answer makes the group back
        // off, yet still goes to the success callback, with null if there is no FunctionResult.
        const bool scriptError = error != i_Result.end() && !error->is_null();
        i_Answer->proceed = true;
        i_Answer->executionSuccedeed = !scriptError;
        if (scriptError)
        {
            const auto errorName = error->is_object() ? error->find("Error") : error->end();
            GA::NewDesignEventMain({"NEWERROR", "PlayFab", "ExecuteScript", name,
                                    errorName != error->end() && errorName->is_string() ? errorName->get<std::string>() : ""});
        }
        if (current && !i_Request->isCanceled() && i_Request->onSuccess())
        {
            const auto result = i_Result.find("FunctionResult");
            i_Request->onSuccess()(result != i_Result.end() ? *result : json());
        }
    };
    auto onFail = [isCurrent, i_Request, i_Answer](const BackendError* i_Error) {
        const bool current = isCurrent();
        GA::NewDesignEventMain({"NEWERROR", "PlayFab", "ExecuteScript", current ? i_Request->functionName() : "UnknownFunction",
                                ErrorCodeName(i_Error)});
        // Set even for an abandoned call. Each call has its own AnswerState, so a late answer
        // cannot end the wait of a later call.
        i_Answer->executionSuccedeed = false;
        i_Answer->proceed = true;
        if (current && !i_Request->isCanceled() && i_Request->onFail())
            i_Request->onFail()(i_Error);
    };
    PlayFabManager::ExecuteCloudScriptMain(i_Request->functionName(), i_Request->paramters(), m_CloudScriptRevision, m_CloudScriptSpecificRevision,
                                           std::move(onSuccess), std::move(onFail));
}

Coroutine ksPlayFabManager::ProcessCloudScriptRequests_Routine()
{
    // The catalogue refills this record in place, so later values are seen at the next cycle.
    const ksTDCloudScriptConfig* config = m_TitleData ? &m_TitleData->cloudScriptConfig() : nullptr;
    for (;;)
    {
        // Yielding a frame is what keeps this loop from spinning for good on an empty queue.
        if (m_PendingCloudScriptRequest.empty())
        {
            co_await NextFrame{};
            continue;
        }
        const double window = config ? config->maxTime() : kFallbackMaxTime;
        // Fewer than one call per window would hold every call back for the rest of the run.
        const int32_t maxRequests = std::max<int32_t>(1, config ? config->maxRequests() : kFallbackMaxRequests);
        const float gap = config ? config->waitTimeBetweenRequests() : kFallbackWaitBetweenRequests;
        const bool resetAll = config ? config->resetAllBackoffOnSuccess() : kFallbackResetAll;

        std::shared_ptr<Request> request = m_PendingCloudScriptRequest.front();
        m_PendingCloudScriptRequest.pop_front();
        // Made current before the waits, as it has left the queue and CancelCloudScriptRequest
        // could not find it otherwise.
        m_CurrentProcessedRequest = request;
        if (request->isCanceled())
        {
            m_CurrentProcessedRequest.reset();
            continue;
        }

        for (;;)
        {
            if (request->isCanceled())
                break;
            const DateTime now = Clock::LocalNow();
            // With a window of 10 s, a limit of 3 and calls sent at 0, 4 and 8 s, the count at 10
            // s is still 3, as both ends are included; just after, it is 2 and the call may go.
            if (m_CloudScriptHistory.GetRequestCountBetween(now.AddSeconds(-window), now) < maxRequests)
                break;
            co_await NextFrame{};
        }
        // Two windows are kept, so the next check still has its entries if the configured window
        // grows to at most double.
        m_CloudScriptHistory.DeleteHistoryBefore(Clock::LocalNow().AddSeconds(-2.0 * window));

        // The queue is strictly in order: while this call waits for its group, calls of other
        // groups behind it wait too.
        while (!request->isCanceled() && !CheckBackoffGroup(request->backoffGroup()))
            co_await NextFrame{};

        if (!request->isCanceled())
        {
            auto answer = std::make_shared<AnswerState>();
            SendCurrentRequest(request, answer);
            // A raw pointer keeps the closure trivial (GCC 12 destroys a temporary's members in a
            // co_await twice); the frame's shared pointer keeps the state alive.
            const AnswerState* state = answer.get();
            co_await WaitUntil([state] { return state->proceed; });
            if (answer->executionSuccedeed)
            {
                if (resetAll)
                    ResetAllBackoffGroups();
                else
                    ResetBackoffGroup(request->backoffGroup());
            }
            else
                BackOff(request->backoffGroup());
        }

        m_CurrentProcessedRequest.reset();
        // The pause also follows a call cancelled during its waits, but not one found cancelled
        // when taken from the queue. A negative gap counts as 0.
        co_await WaitForSecondsRealtime(gap > 0.0f ? gap : 0.0f);
    }
}
