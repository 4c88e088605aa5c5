/*
 * Gives game code one class for back-end calls, usable through static functions or through an
 * instance. A macro writes both public forms of each web operation, and both run the same private
 * Internal_ body, which sends the request and returns at once; the outcome comes later through one
 * of two callbacks. Initialize has to run before the operations, as it sets the title id. A login
 * answer fills the account id and the new-user flag, and a segments answer fills the list that the
 * segment lookups read, so those getters show the last stored state and fetch nothing.
 */
#pragma once
#include "game/backend/cloud/CloudScriptRevision.h"
#include "game/backend/data/PlayFabPlayerSegment.h"
#include "game/backend/data/PlayFabStatistic.h"
#include "game/core/runtime/Singleton.h"
#include "platform/backend/BackendError.h"
#include "platform/backend/StatisticUpdate.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The answer of one web-API operation (its data object), and the error record of a failed
// one (absent when a twin ran without the service).
using PlayFabResultCallback = std::function<void(const nlohmann::json& i_Result)>;
using PlayFabErrorCallback = std::function<void(const BackendError* i_Error)>;
using PlayFabKeys = std::optional<std::vector<std::string>>;

// Declares Name##Main (the static twin) and Name (the instance operation); both run
// Internal_##Name. Without the service the twin calls the failure callback with no error.
#define KS_PLAYFAB_OPERATION(Name, PARAMS, ARGS)                  \
    static void Name##Main PARAMS                                 \
    {                                                             \
        if (PlayFabManager* self = Instance())                    \
            self->Internal_##Name ARGS;                           \
        else                                                      \
            KsCallFailure(i_OnFail);                              \
    }                                                             \
    void Name PARAMS { Internal_##Name ARGS; }

// Both callbacks may be left out. They have default values, so this must come last in a parameter
// list, and the two names are fixed because KS_PLAYFAB_FORWARD and the failure branch of
// KS_PLAYFAB_OPERATION use them.
#define KS_PLAYFAB_CALLBACKS PlayFabResultCallback i_OnSuccess = {}, PlayFabErrorCallback i_OnFail = {}
// Moves the callbacks on instead of copying them. The twin either forwards them or calls the
// failure callback, never both, so i_OnFail has not been moved away when KsCallFailure gets it.
#define KS_PLAYFAB_FORWARD std::move(i_OnSuccess), std::move(i_OnFail)

// The single door to the back-end service: each operation fills one web-API request from its
// arguments, sends it and hands the answer or the error on unchanged. It keeps the title id,
// the logged-in account and the player's segments.
class PlayFabManager : public Singleton<PlayFabManager>
{
public:
    // Handed to PlayFabManagerConfig::Load. Being inline, it can be defined in this header without
    // a second definition in each source file that includes it.
    static inline const std::string s_PlayFabManagerConfigPath = "PlayFab/PlayFabManagerConfig";

    // Set-up and state.
    static void InitializeMain(bool i_DebugMode)
    {
        // Without a manager this does nothing and tells nobody, unlike the twins of the web
        // operations, which have a failure callback to use.
        if (PlayFabManager* self = Instance())
            self->Internal_Initialize(i_DebugMode);
    }
    // For callers that already hold the manager; it skips the instance lookup and otherwise does
    // the same as InitializeMain.
    void Initialize(bool i_DebugMode) { Internal_Initialize(i_DebugMode); }
    static void RestartMain()
    {
        // With no manager the restart is skipped altogether, including the stop of the running
        // transfers.
        if (PlayFabManager* self = Instance())
            self->Internal_Restart();
    }
    // The title id survives, so a new login can follow without another Initialize.
    void Restart() { Internal_Restart(); }
    static void ForgetClientCredentialsMain()
    {
        // Narrower than a restart: the restart count stays the same and the segment list is kept.
        if (PlayFabManager* self = Instance())
            self->Internal_ForgetClientCredentials();
    }
    void ForgetClientCredentials() { Internal_ForgetClientCredentials(); }

    // Empty until Initialize has loaded a config.
    const std::string& titleId() const { return m_TitleId; }
    // Empty before a login, after the credentials are forgotten, and after a login answer that
    // carried no id. It refers to the member, so copy it if the value must outlast the next login.
    const std::string& currentUserPlayFabId() const { return m_CurrentUserPlayFabId; }
    // Changes the stored text only; no request is sent, and the next login answer overwrites it.
    void SetCurrentUserPlayFabId(std::string i_Id) { m_CurrentUserPlayFabId = std::move(i_Id); }
    // How many times the session has restarted. A restart stops every transfer in flight
    // without calling back, so work that waits on an answer compares this to know it is lost.
    uint64_t restartCount() const { return m_RestartCount; }
    // True when the last login answer said that the account was newly created. It stays true until
    // another login, SetIsNewUser or forgetting the credentials changes it.
    bool isNewUser() const { return m_IsNewUser; }
    // Lets a caller lower the flag, for example once the steps for a new player are done, without
    // a second login.
    void SetIsNewUser(bool i_IsNewUser) { m_IsNewUser = i_IsNewUser; }
    // Asks BackendClient at each call, so there is no copy of the login state here that could go
    // stale.
    bool isClientLoggedIn() const;
    // Cast to int to match the index type of GetPlayerSegment, so a loop from 0 up to this count
    // needs no mixed-sign comparison.
    int playerSegmentCount() const { return static_cast<int>(m_PlayerSegments.size()); }
    // These accessors take no callbacks, so they use KS_TWIN; the failure branch of
    // KS_PLAYFAB_OPERATION would not compile without an i_OnFail parameter.
    KS_TWIN(titleId)
    KS_TWIN(currentUserPlayFabId)
    KS_TWIN(SetCurrentUserPlayFabId)
    KS_TWIN(restartCount)
    KS_TWIN(isNewUser)
    KS_TWIN(SetIsNewUser)
    KS_TWIN(isClientLoggedIn)
    KS_TWIN(playerSegmentCount)

    // Accounts.
    KS_PLAYFAB_OPERATION(LoginWithCustomId, (std::string i_CustomId, bool i_CreateAccount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_CustomId), i_CreateAccount, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(LinkCustomId, (std::string i_CustomId, bool i_ForceLink, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_CustomId), i_ForceLink, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UnlinkCustomId, (std::string i_CustomId, KS_PLAYFAB_CALLBACKS), (std::move(i_CustomId), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(LoginWithFacebook, (std::string i_AccessToken, bool i_CreateAccount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_AccessToken), i_CreateAccount, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(LinkFacebookAccount, (std::string i_AccessToken, bool i_ForceLink, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_AccessToken), i_ForceLink, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UnlinkFacebookAccount, (KS_PLAYFAB_CALLBACKS), (KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(LoginWithAndroidDeviceId, (std::string i_AndroidDeviceId, bool i_CreateAccount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_AndroidDeviceId), i_CreateAccount, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(LinkAndroidDeviceId, (std::string i_AndroidDeviceId, bool i_ForceLink, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_AndroidDeviceId), i_ForceLink, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UnlinkAndroidDeviceId, (std::string i_AndroidDeviceId, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_AndroidDeviceId), KS_PLAYFAB_FORWARD))
    // The iOS device id of a Sign in with Apple user is the Apple user id; the service takes it
    // only with an identity token issued to that id.
    KS_PLAYFAB_OPERATION(LoginWithIOSDeviceId,
                         (std::string i_DeviceId, std::string i_DeviceModel, std::string i_OS, std::string i_IdentityToken, bool i_CreateAccount,
                          KS_PLAYFAB_CALLBACKS),
                         (std::move(i_DeviceId), std::move(i_DeviceModel), std::move(i_OS), std::move(i_IdentityToken), i_CreateAccount,
                          KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(LinkIOSDeviceId,
                         (std::string i_DeviceId, std::string i_DeviceModel, std::string i_OS, std::string i_IdentityToken, bool i_ForceLink,
                          KS_PLAYFAB_CALLBACKS),
                         (std::move(i_DeviceId), std::move(i_DeviceModel), std::move(i_OS), std::move(i_IdentityToken), i_ForceLink,
                          KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UnlinkIOSDeviceId, (std::string i_DeviceId, KS_PLAYFAB_CALLBACKS), (std::move(i_DeviceId), KS_PLAYFAB_FORWARD))

    // Segments.
    KS_PLAYFAB_OPERATION(GetPlayerSegments, (KS_PLAYFAB_CALLBACKS), (KS_PLAYFAB_FORWARD))
    bool IsInSegmentById(const std::string& i_SegmentId) const;
    // False can also mean that no segments have been loaded yet, so call GetPlayerSegments first
    // and ask from its success callback or later.
    bool IsInSegmentByName(const std::string& i_SegmentName) const;
    // Nothing for an index outside the stored list.
    const PlayFabPlayerSegment* GetPlayerSegment(int i_Index) const;
    // The lookups answer at once from the stored list, so they are twinned like the accessors
    // above and not like the web operations.
    KS_TWIN(IsInSegmentById)
    KS_TWIN(IsInSegmentByName)
    KS_TWIN(GetPlayerSegment)

    // Data and statistics.
    KS_PLAYFAB_OPERATION(GetTitleData, (PlayFabKeys i_Keys, KS_PLAYFAB_CALLBACKS), (std::move(i_Keys), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UpdateUserTitleDisplayName, (std::string i_DisplayName, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_DisplayName), KS_PLAYFAB_FORWARD))
    // An empty account id reads the logged-in player's data.
    KS_PLAYFAB_OPERATION(GetUserData, (PlayFabKeys i_Keys, std::string i_PlayFabId, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_Keys), std::move(i_PlayFabId), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(SetUserData, (std::map<std::string, std::string> i_Data, KS_PLAYFAB_CALLBACKS), (std::move(i_Data), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(GetPlayerStatistics, (PlayFabKeys i_StatisticNames, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_StatisticNames), KS_PLAYFAB_FORWARD))
    // An absent list sends an empty one.
    KS_PLAYFAB_OPERATION(UpdatePlayerStatistics, (std::optional<std::vector<PlayFabStatistic>> i_Statistics, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_Statistics), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UpdatePlayerStatistics, (std::vector<StatisticUpdate> i_Updates, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_Updates), KS_PLAYFAB_FORWARD))

    // Economy.
    KS_PLAYFAB_OPERATION(GetUserInventory, (KS_PLAYFAB_CALLBACKS), (KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(ConsumeItem, (std::string i_ItemInstanceId, int32_t i_ConsumeCount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_ItemInstanceId), i_ConsumeCount, KS_PLAYFAB_FORWARD))
    // A store id that is absent or "" is not sent.
    KS_PLAYFAB_OPERATION(PurchaseItem,
                         (std::string i_ItemId, std::string i_VirtualCurrency, int32_t i_Price, std::string i_CatalogVersion,
                          std::optional<std::string> i_StoreId, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_ItemId), std::move(i_VirtualCurrency), i_Price, std::move(i_CatalogVersion), std::move(i_StoreId),
                          KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(UnlockContainerItem, (std::string i_CatalogVersion, std::string i_ContainerItemId, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_CatalogVersion), std::move(i_ContainerItemId), KS_PLAYFAB_FORWARD))
    // An absent version asks for the title's primary catalogue.
    KS_PLAYFAB_OPERATION(GetCatalogItems, (std::optional<std::string> i_CatalogVersion, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_CatalogVersion), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(GetStoreItems, (std::optional<std::string> i_CatalogVersion, std::string i_StoreId, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_CatalogVersion), std::move(i_StoreId), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(AddUserVirtualCurrency, (std::string i_VirtualCurrency, int32_t i_Amount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_VirtualCurrency), i_Amount, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(SubtractUserVirtualCurrency, (std::string i_VirtualCurrency, int32_t i_Amount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_VirtualCurrency), i_Amount, KS_PLAYFAB_FORWARD))

    // Cloud functions: the answer carries FunctionResult and, when the function failed
    // inside, Error {Error, Message, StackTrace}.
    KS_PLAYFAB_OPERATION(ExecuteCloudScript,
                         (std::string i_FunctionName, nlohmann::json i_Parameters, CloudScriptRevision i_Revision,
                          int32_t i_SpecificRevision, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_FunctionName), std::move(i_Parameters), i_Revision, i_SpecificRevision, KS_PLAYFAB_FORWARD))

    // Leaderboards, friends, time.
    KS_PLAYFAB_OPERATION(GetLeaderboard, (std::string i_StatisticName, int32_t i_StartPosition, int32_t i_MaxResultsCount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_StatisticName), i_StartPosition, i_MaxResultsCount, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(GetLeaderboardAroundPlayer,
                         (std::string i_StatisticName, std::string i_PlayFabId, int32_t i_MaxResultsCount, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_StatisticName), std::move(i_PlayFabId), i_MaxResultsCount, KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(GetFriendsList, (std::optional<std::string> i_ExternalPlatformFriends, KS_PLAYFAB_CALLBACKS),
                         (std::move(i_ExternalPlatformFriends), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(AddFriend, (std::string i_FriendPlayFabId, KS_PLAYFAB_CALLBACKS), (std::move(i_FriendPlayFabId), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(RemoveFriend, (std::string i_FriendPlayFabId, KS_PLAYFAB_CALLBACKS), (std::move(i_FriendPlayFabId), KS_PLAYFAB_FORWARD))
    KS_PLAYFAB_OPERATION(GetTime, (KS_PLAYFAB_CALLBACKS), (KS_PLAYFAB_FORWARD))

private:
    // Loads the config, picks the live or the debug title id and passes it to BackendClient. Sends
    // no request.
    void Internal_Initialize(bool i_DebugMode);
    // Stops the transfers before it clears anything; that order keeps late answers out of the
    // cleared state.
    void Internal_Restart();
    // Also the last step of Internal_Restart, so whatever is added here happens on each restart
    // too.
    void Internal_ForgetClientCredentials();

    // Sends one operation and hands its answer or error to the callbacks.
    static void Send(const std::string& i_Operation, nlohmann::json i_Request, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Not static like Send, because it needs this manager in order to store the account id and the
    // new-user flag. A new login operation has to use it, or the two would keep the values of an
    // earlier login.
    void SendLogin(const std::string& i_Operation, nlohmann::json i_Request, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);

    // i_CreateAccount is passed on as CreateAccount, and whether an account was in fact made comes
    // back through isNewUser.
    void Internal_LoginWithCustomId(std::string i_CustomId, bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // i_ForceLink is passed on as ForceLink. The link operations leave the stored account state
    // alone.
    void Internal_LinkCustomId(std::string i_CustomId, bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_UnlinkCustomId(std::string i_CustomId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Differs from the custom id login in the operation and in sending an access token as the
    // credential.
    void Internal_LoginWithFacebook(std::string i_AccessToken, bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_LinkFacebookAccount(std::string i_AccessToken, bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Takes no account argument and sends an empty request, so which link is removed follows from
    // the session.
    void Internal_UnlinkFacebookAccount(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // The device id comes from the caller; nothing here reads it from the device.
    void Internal_LoginWithAndroidDeviceId(std::string i_Id, bool i_CreateAccount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_LinkAndroidDeviceId(std::string i_Id, bool i_ForceLink, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_UnlinkAndroidDeviceId(std::string i_Id, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Model, system and identity token are plain strings, not optionals, so an unknown one travels
    // as "" and is not left out.
    void Internal_LoginWithIOSDeviceId(std::string i_DeviceId, std::string i_DeviceModel, std::string i_OS, std::string i_IdentityToken, bool i_CreateAccount,
                                       PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_LinkIOSDeviceId(std::string i_DeviceId, std::string i_DeviceModel, std::string i_OS, std::string i_IdentityToken, bool i_ForceLink,
                                  PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Needs just the device id, not the model, system or token that the link call sent.
    void Internal_UnlinkIOSDeviceId(std::string i_DeviceId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // The one operation that checks its answer before reporting success: a malformed list goes to
    // i_OnFail with an error record, and the stored segments stay as they were.
    void Internal_GetPlayerSegments(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Absent keys leave the field out of the request, while an empty list is sent as []. The
    // answer is not cached.
    void Internal_GetTitleData(PlayFabKeys i_Keys, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_UpdateUserTitleDisplayName(std::string i_DisplayName, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Here the keys come before the account id; the id is sent in any case, the keys only when
    // present.
    void Internal_GetUserData(PlayFabKeys i_Keys, std::string i_PlayFabId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Sends UpdateUserData, despite its own name, with the values as plain strings; a caller with
    // structured data has to turn it into text first.
    void Internal_SetUserData(std::map<std::string, std::string> i_Data, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_GetPlayerStatistics(PlayFabKeys i_Names, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Converts each statistic to a StatisticUpdate and calls the overload below. std::nullopt
    // selects this one, but a bare {} fits both overloads and is ambiguous, so callers must name
    // the type.
    void Internal_UpdatePlayerStatistics(std::optional<std::vector<PlayFabStatistic>> i_Statistics, PlayFabResultCallback i_OnSuccess,
                                         PlayFabErrorCallback i_OnFail);
    // Builds the actual request for both overloads, so a change to what is sent belongs here. An
    // update's version is included only when it has one.
    void Internal_UpdatePlayerStatistics(std::vector<StatisticUpdate> i_Updates, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_GetUserInventory(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Works on one instance in the player's inventory, not on a catalogue item id such as
    // PurchaseItem takes.
    void Internal_ConsumeItem(std::string i_ItemInstanceId, int32_t i_ConsumeCount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Four values are always sent, and the store id only when it holds text. The price is the one
    // the caller names, not one looked up here.
    void Internal_PurchaseItem(std::string i_ItemId, std::string i_VirtualCurrency, int32_t i_Price, std::string i_CatalogVersion,
                               std::optional<std::string> i_StoreId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // The catalogue version is a plain string here and always sent, unlike in the two calls below,
    // where it may be absent.
    void Internal_UnlockContainerItem(std::string i_CatalogVersion, std::string i_ContainerItemId, PlayFabResultCallback i_OnSuccess,
                                      PlayFabErrorCallback i_OnFail);
    void Internal_GetCatalogItems(std::optional<std::string> i_CatalogVersion, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // The optional version comes before the required store id, so a caller without a version has
    // to pass std::nullopt explicitly.
    void Internal_GetStoreItems(std::optional<std::string> i_CatalogVersion, std::string i_StoreId, PlayFabResultCallback i_OnSuccess,
                                PlayFabErrorCallback i_OnFail);
    // Code and amount go out unchecked, and no balance is kept in this class; the new one has to
    // be read from the answer or fetched.
    void Internal_AddUserVirtualCurrency(std::string i_Code, int32_t i_Amount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Same request shape as the add operation, so the operation name alone sets the direction.
    void Internal_SubtractUserVirtualCurrency(std::string i_Code, int32_t i_Amount, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Success here means that the call was answered. A function that failed inside still arrives
    // at i_OnSuccess, so callers have to look for Error in the answer.
    void Internal_ExecuteCloudScript(std::string i_FunctionName, nlohmann::json i_Parameters, CloudScriptRevision i_Revision,
                                     int32_t i_SpecificRevision, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Start and count select one page; with a page size of 20, the next page is asked for with the
    // start raised by 20.
    void Internal_GetLeaderboard(std::string i_StatisticName, int32_t i_StartPosition, int32_t i_MaxResultsCount,
                                 PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // Has no start position: the player's id takes its place in the request.
    void Internal_GetLeaderboardAroundPlayer(std::string i_StatisticName, std::string i_PlayFabId, int32_t i_MaxResultsCount,
                                             PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // The platform selection is a string that is passed through, not an enum checked here.
    void Internal_GetFriendsList(std::optional<std::string> i_ExternalPlatformFriends, PlayFabResultCallback i_OnSuccess,
                                 PlayFabErrorCallback i_OnFail);
    // Takes the friend's account id, so a caller that has only a display name must find the id
    // first.
    void Internal_AddFriend(std::string i_FriendPlayFabId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    void Internal_RemoveFriend(std::string i_FriendPlayFabId, PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);
    // The answer arrives later like that of the other operations, so it cannot serve as a clock to
    // be read on the spot.
    void Internal_GetTime(PlayFabResultCallback i_OnSuccess, PlayFabErrorCallback i_OnFail);

    // Written by Internal_Initialize alone; restarts and forgotten credentials leave it in place.
    std::string m_TitleId;
    // Set by a login answer or by SetCurrentUserPlayFabId, cleared when the credentials are
    // forgotten.
    std::string m_CurrentUserPlayFabId;
    // Written together with the account id by a login answer, so the two describe the same login
    // unless a setter changes one.
    bool m_IsNewUser = false;
    // Goes up by one with each restart and is never reset, so two different readings mean that a
    // restart lies between them.
    uint64_t m_RestartCount = 0;
    // Replaced as a whole by a well-formed segments answer and emptied by a restart.
    // GetPlayerSegment hands out pointers into it, so both events end their use.
    std::vector<PlayFabPlayerSegment> m_PlayerSegments;
};
