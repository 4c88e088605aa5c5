#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stand-in for the Sign in with Apple package: a manager that signs the local user in with an
// Apple ID, answers credential states and reports revocations. The user's Apple id is stable
// for this machine and user. Answers are queued and delivered by the manager's Update, on the
// caller's (main) thread; tests script them.
//
// An Apple-ID credential carries a signed identity token, so the back end can check that the
// user id it is sent really signed in here:
//   base64url(JSON {"sub": Apple user id, "exp": unix seconds})
//   + "." + base64url(HMAC-SHA256(secret, the first part))
// The secret is this user's own (derived from the local identity secret) and shared with the
// local service. Tokens never go to the log.

enum class AppleCredentialState
{
    Revoked = 0,
    Authorized = 1,
    NotFound = 2,
    Transferred = 3,
};

struct ApplePersonName
{
    std::optional<std::string> namePrefix, givenName, middleName, familyName, nameSuffix, nickname;
};

class AppleCredential
{
public:
    virtual ~AppleCredential() = default;
    std::optional<std::string> user;
};

class AppleIdCredential : public AppleCredential
{
public:
    std::optional<ApplePersonName> fullName;
    std::optional<std::string> identityToken;
};

class ApplePasswordCredential : public AppleCredential
{
public:
    std::string password;
};

struct AppleError
{
    int code = 0;
    std::string description;
};

enum class AppleLoginOptions
{
    None = 0,
    IncludeFullName = 1,
    IncludeEmail = 2,
};

using AppleCredentialPtr = std::shared_ptr<const AppleCredential>;

class AppleAuthManager
{
public:
    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> i_Callback);
    void LoginWithAppleId(AppleLoginOptions i_Options, std::function<void(AppleCredentialPtr)> i_OnSuccess,
                          std::function<void(const AppleError&)> i_OnError);
    void QuickLogin(std::function<void(AppleCredentialPtr)> i_OnSuccess, std::function<void(const AppleError&)> i_OnError);
    void GetCredentialState(const std::string& i_UserId, std::function<void(AppleCredentialState)> i_OnSuccess,
                            std::function<void(const AppleError&)> i_OnError);
    // Delivers the answers queued since the last call.
    void Update();

private:
    std::vector<std::function<void()>> m_Pending;
    std::function<void(const std::string&)> m_RevokedCallback;
    size_t m_SeenRevocations = 0;
};

// The platform behind every manager: the local user's account and the test script.
class AppleAuthPlatform
{
public:
    enum class QuickLoginAnswer
    {
        AppleId,
        Password,
        Nothing,
        Error,
    };
    struct Script
    {
        bool supported = true;
        bool answer = true;             // false: requests never answer
        bool loginSucceeds = true;      // false: the user cancels the sheet
        bool loginGivesCredential = true;
        ApplePersonName fullName;       // given on a full sign-in
        QuickLoginAnswer quickLogin = QuickLoginAnswer::AppleId;
        bool credentialStateFails = false;
        std::map<std::string, AppleCredentialState> states; // ids not listed: authorised for the local user, not found otherwise
        int64_t tokenLifetimeSeconds = 60 * 24 * 3600;
    };

    static AppleAuthPlatform& Get();
    static bool IsCurrentPlatformSupported() { return Get().script.supported; }
    void Reset();

    Script script;

    // The local user's Apple id: "001" "." 32 hex digits "." "0000", stable per machine and user.
    std::string LocalUserId() const;
    // Revokes the local user's credentials: its state reads revoked and every manager's
    // revocation callback is told at its next Update.
    void RevokeLocalUser();
    size_t revocations() const { return m_Revocations; }

    // Secret for signing identity tokens; derived from the local identity unless set here.
    void SetTokenSecret(std::string i_Secret) { m_TokenSecret = std::move(i_Secret); }
    std::string TokenSecret() const;
    static constexpr const char* kTokenSecretPurpose = "apple-token-secret";
    static std::string SignIdentityToken(const std::string& i_UserId, int64_t i_ExpiresUnixSeconds, const std::string& i_Secret);
    // A fresh token for the local user.
    std::string IssueIdentityToken() const;

private:
    size_t m_Revocations = 0;
    std::optional<std::string> m_TokenSecret;
};
