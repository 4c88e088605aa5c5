#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/presentation/facebook/FacebookConfig.h"
#include "platform/facebook/FacebookSdk.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using FbInitCallback = std::function<void()>;
using FbLoginCallback = std::function<void(std::shared_ptr<const FacebookLoginResult>)>;
using FbLoadUserDataCallback = std::function<void()>;
using FbEventParameters = std::map<std::string, std::any>;

// The game's one entry to Facebook: initialisation, read-permission login and its access
// token, the player's id and name from "/me", log-out and app events (some once per device).
// One request of each kind runs at a time; a request made while another of its kind is
// pending is answered at once as a failure.
class FacebookManager : public Singleton<FacebookManager>
{
public:
    static inline const std::string s_UniqueEventKeyPrefix = "fb_event_unique_";

    void Init(FbInitCallback i_Callback);
    void LogInWithReadPermissions(std::optional<std::vector<std::string>> i_Permissions, FbLoginCallback i_Callback);
    void LoadUserData(FbLoadUserDataCallback i_Callback);
    void LogOut();
    void LogAppEvent(const std::string& i_Event, const FbEventParameters* i_Parameters);
    void LogAppEventUnique(const std::string& i_Event, const FbEventParameters* i_Parameters);

    bool bIsInitialized() const { return FacebookSdk::Get().IsInitialized(); }
    bool bIsLoggedIn() const { return FacebookSdk::Get().IsLoggedIn(); }
    std::string accessToken() const { return m_AccessToken ? m_AccessToken->tokenString : std::string(); }
    bool bUserDataLoaded() const { return m_bUserDataLoaded; }
    const std::string& userData_Id() const { return m_UserData_Id; }
    const std::string& userData_Name() const { return m_UserData_Name; }

    // The value under the key when the map holds one of type T, else the default.
    template <typename T>
    static T GetDicValue(const FbEventParameters* i_Dic, const std::string& i_Key, T i_DefaultValue)
    {
        if (!i_Dic)
            return i_DefaultValue;
        auto it = i_Dic->find(i_Key);
        if (it == i_Dic->end() || !it->second.has_value())
            return i_DefaultValue;
        if (const T* value = std::any_cast<T>(&it->second))
            return *value;
        return i_DefaultValue;
    }
    // The same over a JSON object, as graph answers come.
    template <typename T>
    static T GetDicValue(const nlohmann::json* i_Dic, const std::string& i_Key, T i_DefaultValue)
    {
        if (!i_Dic || !i_Dic->is_object())
            return i_DefaultValue;
        auto it = i_Dic->find(i_Key);
        if (it == i_Dic->end())
            return i_DefaultValue;
        if constexpr (std::is_same_v<T, std::string>)
            return it->is_string() ? it->template get<std::string>() : i_DefaultValue;
        else if constexpr (std::is_same_v<T, bool>)
            return it->is_boolean() ? it->template get<bool>() : i_DefaultValue;
        else
            return it->is_number() ? it->template get<T>() : i_DefaultValue;
    }

    // Without the service the asynchronous twins answer at once (the login with no result).
    static void InitMain(FbInitCallback i_Callback)
    {
        if (FacebookManager* manager = Instance())
            manager->Init(std::move(i_Callback));
        else if (i_Callback)
            i_Callback();
    }
    static void LogInWithReadPermissionsMain(std::optional<std::vector<std::string>> i_Permissions, FbLoginCallback i_Callback)
    {
        if (FacebookManager* manager = Instance())
            manager->LogInWithReadPermissions(std::move(i_Permissions), std::move(i_Callback));
        else if (i_Callback)
            i_Callback(nullptr);
    }
    static void LoadUserDataMain(FbLoadUserDataCallback i_Callback)
    {
        if (FacebookManager* manager = Instance())
            manager->LoadUserData(std::move(i_Callback));
        else if (i_Callback)
            i_Callback();
    }
    KS_TWIN(LogOut)
    KS_TWIN(LogAppEvent)
    KS_TWIN(LogAppEventUnique)
    KS_TWIN(bIsInitialized)
    KS_TWIN(bIsLoggedIn)
    KS_TWIN(accessToken)
    KS_TWIN(bUserDataLoaded)
    static std::string userData_IdMain() { return Instance() ? Instance()->userData_Id() : std::string(); }
    static std::string userData_NameMain() { return Instance() ? Instance()->userData_Name() : std::string(); }

private:
    void KeepCurrentTokenWhenLoggedIn();
    static std::map<std::string, nlohmann::json> ToSdkParameters(const FbEventParameters* i_Parameters);

    std::unique_ptr<FacebookConfig> m_Config;
    bool m_bIsInitializing = false;
    FbInitCallback m_InitCallback;
    bool m_bIsLoggingIn = false;
    FbLoginCallback m_LoginCallback;
    std::shared_ptr<const FacebookAccessToken> m_AccessToken;
    bool m_bIsLoadingUserData = false;
    FbLoadUserDataCallback m_LoadUserDataCallback;
    bool m_bUserDataLoaded = false;
    std::string m_UserData_Id;
    std::string m_UserData_Name;
};
