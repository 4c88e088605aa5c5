#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stand-in for the Facebook SDK: initialisation, read-permission login of the local user,
// the access token, graph requests for "/me", log-out and app events. Answers arrive on the
// main thread in a later frame; tests script them.
//
// Access tokens are signed so the local back-end service can verify them:
//   base64url(JSON {"sub": user id, "name": text, "exp": unix seconds})
//   + "." + base64url(HMAC-SHA256(secret, the first part))
// The secret is this user's own, derived from the local identity secret in the user's data
// directory and shared with the service. Tokens never go to the log.
struct FacebookAccessToken
{
    std::string tokenString;
    std::string userId;
    int64_t expirationUnixSeconds = 0;
    std::vector<std::string> permissions;
};

struct FacebookLoginResult
{
    std::shared_ptr<const FacebookAccessToken> accessToken; // none when cancelled or failed
    bool cancelled = false;
    std::string error;
};

struct FacebookGraphResult
{
    std::optional<nlohmann::json> resultDictionary; // none on failure
    std::string error;
};

class FacebookSdk
{
public:
    struct Script
    {
        bool initSucceeds = true;
        bool answerInit = true;  // false: the initialisation never completes
        bool answerLogin = true; // false: the login never answers
        bool loginCancelled = false;
        std::string loginError;
        bool answerGraph = true;
        std::string graphError;
        std::optional<nlohmann::json> graphAnswer; // replaces the local user's profile
        std::string userName = "Kestrune Player";
        int64_t tokenLifetimeSeconds = 60 * 24 * 3600;
    };
    struct AppEvent
    {
        std::string name;
        std::optional<float> valueToSum;
        std::map<std::string, nlohmann::json> parameters;
    };

    static FacebookSdk& Get();
    void Reset();
    Script script;

    bool IsInitialized() const { return m_Initialized; }
    bool IsLoggedIn() const { return m_CurrentToken != nullptr; }
    void Init(std::function<void()> i_OnInitComplete, std::function<void(bool)> i_OnHideUnity);
    void ActivateApp() { ++m_Activations; }
    std::shared_ptr<const FacebookAccessToken> CurrentAccessToken() const { return m_CurrentToken; }
    void LogInWithReadPermissions(const std::vector<std::string>& i_Permissions, std::function<void(std::shared_ptr<const FacebookLoginResult>)> i_Callback);
    void API(const std::string& i_Query, const std::string& i_Method, std::function<void(std::shared_ptr<const FacebookGraphResult>)> i_Callback);
    void LogOut() { m_CurrentToken.reset(); }
    void LogAppEvent(const std::string& i_Name, std::optional<float> i_ValueToSum, const std::map<std::string, nlohmann::json>& i_Parameters);

    // The local user's Facebook id: 15 digits, stable per machine and user.
    std::string LocalUserId() const;
    // Secret for signing; read from the configuration unless set here.
    void SetTokenSecret(std::string i_Secret) { m_TokenSecret = std::move(i_Secret); }
    std::string TokenSecret() const;
    // What the signing secret is derived for (LocalIdentity::StableId).
    static constexpr const char* kTokenSecretPurpose = "facebook-token-secret";
    static std::string SignToken(const std::string& i_UserId, const std::string& i_Name, int64_t i_ExpiresUnixSeconds, const std::string& i_Secret);

    const std::vector<AppEvent>& appEvents() const { return m_AppEvents; }
    int activations() const { return m_Activations; }
    std::vector<std::string> requestedPermissions() const { return m_RequestedPermissions; }
    std::vector<std::string> graphQueries() const { return m_GraphQueries; }

private:
    bool m_Initialized = false;
    int m_Activations = 0;
    std::shared_ptr<const FacebookAccessToken> m_CurrentToken;
    std::optional<std::string> m_TokenSecret;
    std::vector<AppEvent> m_AppEvents;
    std::vector<std::string> m_RequestedPermissions;
    std::vector<std::string> m_GraphQueries;
};
