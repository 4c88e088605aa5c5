/*
 * Turns each back-end operation into a JSON request for BackendClient and routes the answer or the
 * error back to the caller's callbacks. Most operations fill in their fields and go straight
 * through Send. Logins go through SendLogin, which stores the account id and the new-user flag
 * before the caller hears of success, and the segments operation does the same with its parsed
 * list. Optional arguments that are absent are left out of the request rather than sent as null. A
 * restart stops the transfers, is counted, and drops the segments and the account, while the title
 * id stays.
 */
#include "game/backend/facade/PlayFabManager.h"

#include "game/backend/facade/PlayFabManagerConfig.h"
#include "platform/backend/BackendClient.h"

#include <optional>
#include <vector>

using nlohmann::json;

namespace
{
// The segments of an answer, absent entries skipped; nothing when the list or an entry has the
// wrong kind.
std::optional<std::vector<PlayFabPlayerSegment>> ReadSegments(const json& i_Result)
{
    // An empty vector and nullopt mean different things to Internal_GetPlayerSegments: the first
    // replaces the stored list with an empty one, the second turns the answer into a failure and
    // leaves the stored list alone.
    std::vector<PlayFabPlayerSegment> segments;
    // An answer that is no object counts as one without a list, so it yields an empty vector and
    // not a malformed result.
    const auto list = i_Result.is_object() ? i_Result.find("Segments") : i_Result.end();
    if (list == i_Result.end() || list->is_null())
        return segments;
    if (!list->is_array())
        return std::nullopt;
    for (const json& segment : *list)
    {
        if (segment.is_null())
            continue;
        // One entry of the wrong kind rejects the whole answer, including the segments already
        // read, so the caller never gets half a list.
        if (!segment.is_object())
            return std::nullopt;
        // Both texts start empty, and a missing or null member leaves its text that way. {"Id":
        // "A1"} gives "A1" and "", while {"Id": 7} rejects the answer.
        std::string texts[2];
        const char* keys[2] = {"Id", "Name"};
        for (int i = 0; i < 2; ++i)
        {
            const auto member = segment.find(keys[i]);
            if (member == segment.end() || member->is_null())
                continue;
            if (!member->is_string())
                return std::nullopt;
            texts[i] = member->get<std::string>();
        }
        // The constructor takes the texts by position, id first, so the order of the keys array
        // must not change on its own.
        segments.emplace_back(texts[0], texts[1]);
    }
    return segments;
}

// An absent list becomes a JSON null, which SetIfPresent drops. A list that is present but empty
// becomes [], which is not null and so is sent.
json KeysValue(const PlayFabKeys& i_Keys) { return i_Keys ? json(*i_Keys) : json(); }

// Absent values stay out of the request.
void SetIfPresent(json& o_Request, const char* i_Field, const json& i_Value)
{
    // Null is the sole value held back: "", 0, false and [] all go into the request.
    if (!i_Value.is_null())
        o_Request[i_Field] = i_Value;
}
}

// The login state is BackendClient's and is not derived from m_CurrentUserPlayFabId, so setting
// that id by hand logs nobody in.
bool PlayFabManager::isClientLoggedIn() const { return BackendClient::IsClientLoggedIn(); }

void PlayFabManager::Internal_Initialize(bool i_DebugMode)
{
    // The mode picks one of the config's two title ids. When no config can be loaded, m_TitleId
    // keeps what it held, which is empty on a first run.
    if (std::optional<PlayFabManagerConfig> config = PlayFabManagerConfig::Load(s_PlayFabManagerConfigPath))
        m_TitleId = i_DebugMode ? config->debugTitleId() : config->liveTitleId();
    // Runs whether or not the config was loaded, so BackendClient and m_TitleId hold the same id
    // afterwards.
    BackendClient::SetTitleId(m_TitleId);
}

void PlayFabManager::Internal_Restart()
{
    // The transfers stop first, so no answer to an old request can refill the state that the next
    // lines clear.
    BackendClient::StopAllTransfers();
    // Work that noted 3 when it sent its request and reads 4 later knows that its answer will not
    // come.
    ++m_RestartCount;
    m_PlayerSegments.clear();
    Internal_ForgetClientCredentials();
}

// Serves both the public call and the last step of a restart. It clears what a login stored, here
// and in BackendClient; the segments are not touched, as a restart clears those itself.
void PlayFabManager::Internal_ForgetClientCredentials()
{
    BackendClient::ForgetAllCredentials();
    m_IsNewUser = false;
    m_CurrentUserPlayFabId.clear();
}

// Holds no reference to a manager, so the callbacks run whether or not one still exists.
// Operations that must store something from the answer wrap the success callback before they come
// here.
void PlayFabManager::Send(const std::string& i_Operation, json i_Request, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    BackendClient::Call(
        i_Operation, std::move(i_Request),
        [onSuccess = std::move(i_OnSuccess)](const json& i_Result) {
            // Callers may leave a callback out, and calling an empty std::function throws
            // std::bad_function_call.
            if (onSuccess)
                onSuccess(i_Result);
        },
        [onFail = std::move(i_OnFail)](const BackendError& i_Error) {
            // The error goes on as a pointer because the callback type also has to express "no
            // error record"; on this path the pointer is never null.
            if (onFail)
                onFail(&i_Error);
        });
}

// Wraps the caller's success callback so that the manager's account state is up to date by the
// time the callback runs. A failed login goes straight to i_OnFail and changes neither the id nor
// the flag.
void PlayFabManager::SendLogin(const std::string& i_Operation, json i_Request, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    WeakRef<PlayFabManager> self(this);
    Send(
        i_Operation, std::move(i_Request),
        [self, onSuccess = std::move(i_OnSuccess)](const json& i_Result) {
            // The answer may arrive after the manager is gone. The weak reference then gives
            // nothing and the storing is skipped, but the caller is still told.
            if (PlayFabManager* manager = self.Get())
            {
                // On a value that is no object, find returns end(), so such an answer ends up as
                // an empty id and a false flag.
                const auto id = i_Result.find("PlayFabId");
                const auto created = i_Result.find("NewlyCreated");
                // The old id is overwritten in any case: an answer whose PlayFabId is missing or
                // no text leaves "", not the previous player's id.
                manager->m_CurrentUserPlayFabId = id != i_Result.end() && id->is_string() ? id->get<std::string>() : "";
                // The kind is checked before the read because get<bool> throws on another kind.
                // Only a JSON true sets the flag.
                manager->m_IsNewUser = created != i_Result.end() && created->is_boolean() && created->get<bool>();
            }
            if (onSuccess)
                onSuccess(i_Result);
        },
        std::move(i_OnFail));
}

// ---- Accounts

void PlayFabManager::Internal_LoginWithCustomId(std::string i_CustomId, bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // nlohmann::json makes an object of a braced list when each element is a pair that starts with
    // a string. The requests below rely on this, so a stray third value in a pair would turn the
    // object into an array.
    SendLogin("LoginWithCustomID", {{"CustomId", std::move(i_CustomId)}, {"CreateAccount", i_CreateAccount}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LinkCustomId(std::string i_CustomId, bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // Linking uses plain Send, since it adds a way to log in and leaves the stored account id and
    // new-user flag as they are.
    Send("LinkCustomID", {{"CustomId", std::move(i_CustomId)}, {"ForceLink", i_ForceLink}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UnlinkCustomId(std::string i_CustomId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("UnlinkCustomID", {{"CustomId", std::move(i_CustomId)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LoginWithFacebook(std::string i_AccessToken, bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // Goes through SendLogin like the other logins; with plain Send the account id would stay that
    // of the previous login.
    SendLogin("LoginWithFacebook", {{"AccessToken", std::move(i_AccessToken)}, {"CreateAccount", i_CreateAccount}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LinkFacebookAccount(std::string i_AccessToken, bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("LinkFacebookAccount", {{"AccessToken", std::move(i_AccessToken)}, {"ForceLink", i_ForceLink}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UnlinkFacebookAccount(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // An explicit empty object, because a default json value is null and would not be {}.
    Send("UnlinkFacebookAccount", json::object(), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LoginWithAndroidDeviceId(std::string i_Id, bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    SendLogin("LoginWithAndroidDeviceID", {{"AndroidDeviceId", std::move(i_Id)}, {"CreateAccount", i_CreateAccount}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LinkAndroidDeviceId(std::string i_Id, bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("LinkAndroidDeviceID", {{"AndroidDeviceId", std::move(i_Id)}, {"ForceLink", i_ForceLink}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UnlinkAndroidDeviceId(std::string i_Id, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("UnlinkAndroidDeviceID", {{"AndroidDeviceId", std::move(i_Id)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LoginWithIOSDeviceId(std::string i_DeviceId, std::string i_DeviceModel, std::string i_OS, std::string i_IdentityToken,
                                                   bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The four texts are sent even when empty, so a caller with no identity token sends "" and not
    // a missing field.
    SendLogin("LoginWithIOSDeviceID",
              {{"DeviceId", std::move(i_DeviceId)},
               {"DeviceModel", std::move(i_DeviceModel)},
               {"OS", std::move(i_OS)},
               {"IdentityToken", std::move(i_IdentityToken)},
               {"CreateAccount", i_CreateAccount}},
              std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_LinkIOSDeviceId(std::string i_DeviceId, std::string i_DeviceModel, std::string i_OS, std::string i_IdentityToken,
                                              bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The same device fields as the login, with ForceLink in place of CreateAccount.
    Send("LinkIOSDeviceID",
         {{"DeviceId", std::move(i_DeviceId)},
          {"DeviceModel", std::move(i_DeviceModel)},
          {"OS", std::move(i_OS)},
          {"IdentityToken", std::move(i_IdentityToken)},
          {"ForceLink", i_ForceLink}},
         std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UnlinkIOSDeviceId(std::string i_DeviceId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("UnlinkIOSDeviceID", {{"DeviceId", std::move(i_DeviceId)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

// ---- Segments

void PlayFabManager::Internal_GetPlayerSegments(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // Captured weakly for the same reason as in SendLogin: the request can outlive the manager.
    WeakRef<PlayFabManager> self(this);
    Send(
        "GetPlayerSegments", json::object(),
        [self, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            // Read whole before the list is replaced: a segment whose id or name is no text makes
            // the answer malformed, as the other answers of the load are.
            const std::optional<std::vector<PlayFabPlayerSegment>> read = ReadSegments(i_Result);
            if (!read)
            {
                // The error is a local of this handler, so the pointer is valid only during the
                // callback; a caller that wants to keep it must copy it.
                BackendError error = BackendError::Malformed("the segments answer is malformed");
                if (onFail)
                    onFail(&error);
                // Leaves before the list is replaced and before onSuccess, so exactly one outcome
                // is reported and the earlier segments remain.
                return;
            }
            // Stored before onSuccess runs, so that the callback can already ask IsInSegmentById
            // or GetPlayerSegment.
            if (PlayFabManager* manager = self.Get())
                manager->m_PlayerSegments = *read;
            if (onSuccess)
                onSuccess(i_Result);
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

bool PlayFabManager::IsInSegmentById(const std::string& i_SegmentId) const
{
    // An exact, case-sensitive match against the last list stored. Before the first good answer
    // and after a restart the list is empty, so the result is false.
    for (const PlayFabPlayerSegment& segment : m_PlayerSegments)
        if (segment.segmentId() == i_SegmentId)
            return true;
    return false;
}

bool PlayFabManager::IsInSegmentByName(const std::string& i_SegmentName) const
{
    for (const PlayFabPlayerSegment& segment : m_PlayerSegments)
        if (segment.segmentName() == i_SegmentName)
            return true;
    return false;
}

const PlayFabPlayerSegment* PlayFabManager::GetPlayerSegment(int i_Index) const
{
    // With three segments stored, 0 to 2 pass and -1 and 3 give null. The negative test must stay,
    // as the cast below would turn -1 into a huge index.
    if (i_Index < 0 || i_Index >= playerSegmentCount())
        return nullptr;
    // The pointer leads into the vector itself, so it must not be kept past the next segments
    // answer or restart, which replace or clear that vector.
    return &m_PlayerSegments[static_cast<size_t>(i_Index)];
}

// ---- Data and statistics

void PlayFabManager::Internal_GetTitleData(PlayFabKeys i_Keys, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // Starts as {} so that a call without keys still sends an object.
    json request = json::object();
    SetIfPresent(request, "Keys", KeysValue(i_Keys));
    Send("GetTitleData", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UpdateUserTitleDisplayName(std::string i_DisplayName, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("UpdateUserTitleDisplayName", {{"DisplayName", std::move(i_DisplayName)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetUserData(PlayFabKeys i_Keys, std::string i_PlayFabId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The account id is sent even when it is "", unlike the keys, which are left out when absent.
    json request = {{"PlayFabId", std::move(i_PlayFabId)}};
    SetIfPresent(request, "Keys", KeysValue(i_Keys));
    Send("GetUserData", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_SetUserData(std::map<std::string, std::string> i_Data, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The map becomes one JSON object under Data, its keys as field names; an empty map gives {}.
    Send("UpdateUserData", {{"Data", json(i_Data)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetPlayerStatistics(PlayFabKeys i_Names, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    json request = json::object();
    SetIfPresent(request, "StatisticNames", KeysValue(i_Names));
    Send("GetPlayerStatistics", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UpdatePlayerStatistics(std::optional<std::vector<PlayFabStatistic>> i_Statistics, PlayFabResultCallback i_OnSuccess,
                                                     PlayFabErrorCallback i_OnFail)
{
    std::vector<StatisticUpdate> updates;
    // value_or returns a list by value, and the range-for keeps that temporary alive for the whole
    // loop.
    for (const PlayFabStatistic& statistic : i_Statistics.value_or(std::vector<PlayFabStatistic>{}))
        updates.push_back({statistic.name(), statistic.value(), statistic.version()});
    // The element type selects the other overload, which builds the request, so this is a
    // hand-over and not a recursion.
    Internal_UpdatePlayerStatistics(std::move(updates), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UpdatePlayerStatistics(std::vector<StatisticUpdate> i_Updates, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // Made an array up front, so that no updates give [] and not null.
    json list = json::array();
    for (const StatisticUpdate& update : i_Updates)
    {
        // A statistic "wins" with value 5 and no version becomes {"StatisticName": "wins",
        // "Value": 5}; version 2 adds "Version": 2.
        json entry = {{"StatisticName", update.statisticName}, {"Value", update.value}};
        if (update.version)
            entry["Version"] = *update.version;
        // Entries keep the caller's order, and two updates of the same statistic are both sent.
        list.push_back(std::move(entry));
    }
    Send("UpdatePlayerStatistics", {{"Statistics", std::move(list)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

// ---- Economy

void PlayFabManager::Internal_GetUserInventory(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("GetUserInventory", json::object(), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_ConsumeItem(std::string i_ItemInstanceId, int32_t i_ConsumeCount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The count goes out as given; what a zero or a negative one means is up to the service.
    Send("ConsumeItem", {{"ItemInstanceId", std::move(i_ItemInstanceId)}, {"ConsumeCount", i_ConsumeCount}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_PurchaseItem(std::string i_ItemId, std::string i_VirtualCurrency, int32_t i_Price, std::string i_CatalogVersion,
                                           std::optional<std::string> i_StoreId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The price is the caller's figure, sent along with the currency it is meant in; nothing here
    // looks it up in the catalogue.
    json request = {{"ItemId", std::move(i_ItemId)}, {"VirtualCurrency", std::move(i_VirtualCurrency)}, {"Price", i_Price},
                    {"CatalogVersion", std::move(i_CatalogVersion)}};
    // An empty store id counts as absent here, whereas an empty catalogue version in the two
    // operations below would be sent as "".
    if (i_StoreId && !i_StoreId->empty())
        request["StoreId"] = std::move(*i_StoreId);
    Send("PurchaseItem", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_UnlockContainerItem(std::string i_CatalogVersion, std::string i_ContainerItemId, PlayFabResultCallback i_OnSuccess,
                                                  PlayFabErrorCallback i_OnFail)
{
    Send("UnlockContainerItem", {{"CatalogVersion", std::move(i_CatalogVersion)}, {"ContainerItemId", std::move(i_ContainerItemId)}},
         std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetCatalogItems(std::optional<std::string> i_CatalogVersion, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    json request = json::object();
    if (i_CatalogVersion)
        request["CatalogVersion"] = std::move(*i_CatalogVersion);
    Send("GetCatalogItems", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetStoreItems(std::optional<std::string> i_CatalogVersion, std::string i_StoreId, PlayFabResultCallback i_OnSuccess,
                                            PlayFabErrorCallback i_OnFail)
{
    // The store id is required and goes in at once; the catalogue version joins it only when
    // given.
    json request = {{"StoreId", std::move(i_StoreId)}};
    if (i_CatalogVersion)
        request["CatalogVersion"] = std::move(*i_CatalogVersion);
    Send("GetStoreItems", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_AddUserVirtualCurrency(std::string i_Code, int32_t i_Amount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("AddUserVirtualCurrency", {{"VirtualCurrency", std::move(i_Code)}, {"Amount", i_Amount}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_SubtractUserVirtualCurrency(std::string i_Code, int32_t i_Amount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // Taking currency away is an operation of its own, so the amount is passed on without turning
    // its sign.
    Send("SubtractUserVirtualCurrency", {{"VirtualCurrency", std::move(i_Code)}, {"Amount", i_Amount}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

// ---- Cloud functions

void PlayFabManager::Internal_ExecuteCloudScript(std::string i_FunctionName, json i_Parameters, CloudScriptRevision i_Revision,
                                                 int32_t i_SpecificRevision, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The revision number is sent with each selection, not just with Specific.
    json request = {{"FunctionName", std::move(i_FunctionName)}, {"SpecificRevision", i_SpecificRevision}};
    // Null parameters leave the field out, while an empty object is passed to the function as {}.
    SetIfPresent(request, "FunctionParameter", i_Parameters);
    // A value outside the three selections leaves the selection to the service.
    switch (i_Revision)
    {
    case CloudScriptRevision::Live: request["RevisionSelection"] = "Live"; break;
    case CloudScriptRevision::Latest: request["RevisionSelection"] = "Latest"; break;
    case CloudScriptRevision::Specific: request["RevisionSelection"] = "Specific"; break;
    }
    Send("ExecuteCloudScript", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

// ---- Leaderboards, friends, time

void PlayFabManager::Internal_GetLeaderboard(std::string i_StatisticName, int32_t i_StartPosition, int32_t i_MaxResultsCount,
                                             PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("GetLeaderboard", {{"StatisticName", std::move(i_StatisticName)}, {"StartPosition", i_StartPosition}, {"MaxResultsCount", i_MaxResultsCount}},
         std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetLeaderboardAroundPlayer(std::string i_StatisticName, std::string i_PlayFabId, int32_t i_MaxResultsCount,
                                                         PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The account id is sent as given, even when empty; the stored m_CurrentUserPlayFabId is not
    // filled in for it.
    Send("GetLeaderboardAroundPlayer",
         {{"StatisticName", std::move(i_StatisticName)}, {"PlayFabId", std::move(i_PlayFabId)}, {"MaxResultsCount", i_MaxResultsCount}},
         std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetFriendsList(std::optional<std::string> i_ExternalPlatformFriends, PlayFabResultCallback i_OnSuccess,
                                             PlayFabErrorCallback i_OnFail)
{
    // An absent platform selection sends {}, while a present but empty one is sent as "".
    json request = json::object();
    if (i_ExternalPlatformFriends)
        request["ExternalPlatformFriends"] = std::move(*i_ExternalPlatformFriends);
    Send("GetFriendsList", std::move(request), std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_AddFriend(std::string i_FriendPlayFabId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // No friends are kept here, so a caller showing a list has to fetch it again after adding or
    // removing one.
    Send("AddFriend", {{"FriendPlayFabId", std::move(i_FriendPlayFabId)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_RemoveFriend(std::string i_FriendPlayFabId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    Send("RemoveFriend", {{"FriendPlayFabId", std::move(i_FriendPlayFabId)}}, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabManager::Internal_GetTime(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail)
{
    // The time is handed on inside the raw answer; it is neither parsed nor stored here.
    Send("GetTime", json::object(), std::move(i_OnSuccess), std::move(i_OnFail));
}
