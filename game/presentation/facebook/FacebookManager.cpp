/*
 * Wraps the SDK's asynchronous calls for initialisation, login and user data in one pattern. A
 * flag marks the request as pending, the caller's callback is stored, and the SDK's answer clears
 * both before calling back. Answers update the token and user fields first, so a callback reads
 * the new state. App events go straight to the SDK once it is initialised, and the unique ones
 * leave a mark in the key-value store.
 */
#include "game/presentation/facebook/FacebookManager.h"

#include "engine/storage/KeyValueStore.h"

// Shared by both successful ends of Init: it reports the activation and picks up the token of a
// session that is already open.
void FacebookManager::KeepCurrentTokenWhenLoggedIn()
{
    FacebookSdk& sdk = FacebookSdk::Get();
    sdk.ActivateApp();
    if (sdk.IsLoggedIn())
        m_AccessToken = sdk.CurrentAccessToken();
}

void FacebookManager::Init(FbInitCallback i_Callback)
{
    if (m_bIsInitializing)
    {
        // Answered now rather than never; the caller reads bIsInitialized.
        if (i_Callback)
            i_Callback();
        return;
    }
    // Reloaded on each Init that gets this far. A missing record ends the call before the SDK is
    // touched, and the callback has to check bIsInitialized to tell.
    m_Config = FacebookConfig::Load();
    if (!m_Config)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    FacebookSdk& sdk = FacebookSdk::Get();
    if (sdk.IsInitialized())
    {
        KeepCurrentTokenWhenLoggedIn();
        if (i_Callback)
            i_Callback();
        return;
    }
    // Flag and callback are set before the SDK call, so an answer given from inside that call
    // would still find them.
    m_bIsInitializing = true;
    m_InitCallback = std::move(i_Callback);
    sdk.Init(
        [self = WeakRef<FacebookManager>(this)] {
            FacebookManager* manager = self.Get();
            // The weak reference covers a manager destroyed while waiting; the flag drops a second
            // answer to the same request.
            if (!manager || !manager->m_bIsInitializing)
                return;
            manager->m_bIsInitializing = false;
            if (FacebookSdk::Get().IsInitialized())
                manager->KeepCurrentTokenWhenLoggedIn();
            // Moved out and cleared before the call, so the callback may start another Init
            // without its new callback being wiped.
            FbInitCallback callback = std::move(manager->m_InitCallback);
            manager->m_InitCallback = nullptr;
            if (callback)
                callback();
        },
        [](bool) {});
}

void FacebookManager::LogInWithReadPermissions(std::optional<std::vector<std::string>> i_Permissions, FbLoginCallback i_Callback)
{
    if (m_bIsLoggingIn)
    {
        if (i_Callback)
            i_Callback(nullptr);
        return;
    }
    std::vector<std::string> permissions;
    // No value means the configured defaults, while a given but empty list is passed on as it is.
    // Before a successful config load the defaults are empty too.
    if (i_Permissions)
        permissions = std::move(*i_Permissions);
    else if (m_Config)
        permissions = m_Config->BuildDefaultLoginPermissionList();
    m_bIsLoggingIn = true;
    m_LoginCallback = std::move(i_Callback);
    FacebookSdk::Get().LogInWithReadPermissions(permissions, [self = WeakRef<FacebookManager>(this)](std::shared_ptr<const FacebookLoginResult> i_Result) {
        FacebookManager* manager = self.Get();
        if (!manager || !manager->m_bIsLoggingIn)
            return;
        manager->m_bIsLoggingIn = false;
        // An answer without a result also clears the token held from an earlier login.
        manager->m_AccessToken = i_Result ? i_Result->accessToken : nullptr;
        FbLoginCallback callback = std::move(manager->m_LoginCallback);
        manager->m_LoginCallback = nullptr;
        if (callback)
            callback(i_Result);
    });
}

void FacebookManager::LoadUserData(FbLoadUserDataCallback i_Callback)
{
    if (m_bIsLoadingUserData)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    m_bIsLoadingUserData = true;
    m_LoadUserDataCallback = std::move(i_Callback);
    FacebookSdk::Get().API("/me", "GET", [self = WeakRef<FacebookManager>(this)](std::shared_ptr<const FacebookGraphResult> i_Result) {
        FacebookManager* manager = self.Get();
        if (!manager || !manager->m_bIsLoadingUserData)
            return;
        manager->m_bIsLoadingUserData = false;
        // Points into i_Result, which stays alive for the length of this lambda.
        const nlohmann::json* dictionary = i_Result && i_Result->resultDictionary ? &*i_Result->resultDictionary : nullptr;
        manager->m_UserData_Id = GetDicValue<std::string>(dictionary, "id", "");
        manager->m_UserData_Name = GetDicValue<std::string>(dictionary, "name", "");
        // A failed answer empties id and name, so the id alone decides whether data counts as
        // loaded, and a failed reload turns the flag off again.
        manager->m_bUserDataLoaded = !manager->m_UserData_Id.empty();
        FbLoadUserDataCallback callback = std::move(manager->m_LoadUserDataCallback);
        manager->m_LoadUserDataCallback = nullptr;
        if (callback)
            callback();
    });
}

void FacebookManager::LogOut() { FacebookSdk::Get().LogOut(); }

std::map<std::string, nlohmann::json> FacebookManager::ToSdkParameters(const FbEventParameters* i_Parameters)
{
    std::map<std::string, nlohmann::json> parameters;
    if (!i_Parameters)
        return parameters;
    for (const auto& [key, value] : *i_Parameters)
    {
        // any_cast matches the exact type, so a value of a type not listed here, such as the long
        // 5L, is left out of the event.
        if (const auto* text = std::any_cast<std::string>(&value))
            parameters[key] = *text;
        else if (const auto* chars = std::any_cast<const char*>(&value))
            parameters[key] = std::string(*chars);
        else if (const auto* integer = std::any_cast<int>(&value))
            parameters[key] = *integer;
        else if (const auto* single = std::any_cast<float>(&value))
            parameters[key] = *single;
        else if (const auto* number = std::any_cast<double>(&value))
            parameters[key] = *number;
        else if (const auto* flag = std::any_cast<bool>(&value))
            parameters[key] = *flag;
    }
    return parameters;
}

void FacebookManager::LogAppEvent(const std::string& i_Event, const FbEventParameters* i_Parameters)
{
    if (!FacebookSdk::Get().IsInitialized() || i_Event.empty())
        return;
    FacebookSdk::Get().LogAppEvent(i_Event, std::nullopt, ToSdkParameters(i_Parameters));
}

void FacebookManager::LogAppEventUnique(const std::string& i_Event, const FbEventParameters* i_Parameters)
{
    // Repeats the check in LogAppEvent, because an event dropped there would otherwise be marked
    // as sent below and not be tried again.
    if (!FacebookSdk::Get().IsInitialized() || i_Event.empty())
        return;
    // The event "install" is marked under "fb_event_unique_install"; the parameters play no part,
    // so a second call with different ones is skipped too.
    const std::string key = s_UniqueEventKeyPrefix + i_Event;
    KeyValueStore& store = KeyValueStore::Shared();
    if (store.GetInt(key, 0) == 1)
        return;
    LogAppEvent(i_Event, i_Parameters);
    store.SetInt(key, 1);
    // Saved at once, without waiting for a later save to write the mark.
    store.Save();
}
