/*
 * Answers initialisation, login and graph requests from the public script. Each request works out
 * its outcome at the call and posts only the delivery to the engine, so changing the script
 * afterwards does not alter an answer already on its way. A successful login builds a signed
 * token, which becomes the current one when the posted step runs, and API needs that token before
 * it gives any profile.
 */
#include "platform/facebook/FacebookSdk.h"

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/Json.h"
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "platform/identity/LocalIdentity.h"

FacebookSdk& FacebookSdk::Get()
{
    static FacebookSdk s_Sdk;
    return s_Sdk;
}

// Assigning a fresh object also restores the default script and drops a secret set through
// SetTokenSecret. The singleton's address stays the same, so steps posted earlier still refer to a
// live object.
void FacebookSdk::Reset() { *this = FacebookSdk(); }

void FacebookSdk::Init(std::function<void()> i_OnInitComplete, std::function<void(bool)>)
{
    if (!script.answerInit)
        return;
    const bool ok = script.initSucceeds;
    Engine::Get().Post([this, ok, done = std::move(i_OnInitComplete)] {
        // Once set, the flag stays set, even if a later Init is scripted to fail. The callback
        // carries no result, so a caller learns the outcome from IsInitialized.
        m_Initialized = m_Initialized || ok;
        if (done)
            done();
    });
}

void FacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& i_Permissions,
                                           std::function<void(std::shared_ptr<const FacebookLoginResult>)> i_Callback)
{
    m_RequestedPermissions = i_Permissions;
    if (!script.answerLogin)
        return;
    auto result = std::make_shared<FacebookLoginResult>();
    result->cancelled = script.loginCancelled;
    result->error = script.loginError;
    if (!result->cancelled && result->error.empty())
    {
        auto token = std::make_shared<FacebookAccessToken>();
        token->userId = LocalUserId();
        // The division drops the milliseconds. The default lifetime of 5184000 seconds puts the
        // expiry 60 days after the call.
        token->expirationUnixSeconds = Clock::UtcNow().ToUnixMilliseconds() / 1000 + script.tokenLifetimeSeconds;
        token->tokenString = SignToken(token->userId, script.userName, token->expirationUnixSeconds, TokenSecret());
        token->permissions = i_Permissions;
        result->accessToken = token;
    }
    Engine::Get().Post([this, result, done = std::move(i_Callback)] {
        // The token becomes current before the callback runs, so the callback can query "/me"
        // straight away. A cancelled or failed login leaves an earlier token in place.
        if (result->accessToken)
            m_CurrentToken = result->accessToken;
        if (done)
            done(result);
    });
}

void FacebookSdk::API(const std::string& i_Query, const std::string&, std::function<void(std::shared_ptr<const FacebookGraphResult>)> i_Callback)
{
    // Recorded before the script is consulted, so queries that never get an answer are listed too.
    m_GraphQueries.push_back(i_Query);
    if (!script.answerGraph)
        return;
    // The order of the checks decides: a scripted error wins, then a missing token, then the
    // scripted answer. Even a scripted answer therefore needs a login first.
    auto result = std::make_shared<FacebookGraphResult>();
    if (!script.graphError.empty())
        result->error = script.graphError;
    else if (!m_CurrentToken)
        result->error = "An active access token must be used to query information about the current user.";
    else if (script.graphAnswer)
        result->resultDictionary = script.graphAnswer;
    else if (i_Query == "/me")
        result->resultDictionary = nlohmann::json{{"id", m_CurrentToken->userId}, {"name", script.userName}};
    else
        result->error = "Unknown path components: " + i_Query;
    Engine::Get().Post([result, done = std::move(i_Callback)] {
        if (done)
            done(result);
    });
}

void FacebookSdk::LogAppEvent(const std::string& i_Name, std::optional<float> i_ValueToSum, const std::map<std::string, nlohmann::json>& i_Parameters)
{
    m_AppEvents.push_back({i_Name, i_ValueToSum, i_Parameters});
}

std::string FacebookSdk::LocalUserId() const
{
    // Twelve hexadecimal digits are 48 bits, so the conversion cannot overflow. The remainder is
    // at most 899999999999999, which keeps the sum within 15 digits; "00000000000a" gives 10 and
    // the id 100000000000010.
    const std::string hex = LocalIdentity::StableId("facebook-user");
    // 15 decimal digits from the first 12 hexadecimal ones, never starting with 0.
    const uint64_t value = std::stoull(hex.substr(0, 12), nullptr, 16) % 900000000000000ull;
    return std::to_string(100000000000000ull + value);
}

std::string FacebookSdk::TokenSecret() const
{
    if (m_TokenSecret)
        return *m_TokenSecret;
    // Made on first use from this user's local secret (kept in the user's data directory,
    // readable by the user only), so no one else can sign a token that the local service
    // accepts. The embedded service is handed the same value.
    return LocalIdentity::StableId(kTokenSecretPurpose);
}

std::string FacebookSdk::SignToken(const std::string& i_UserId, const std::string& i_Name, int64_t i_ExpiresUnixSeconds, const std::string& i_Secret)
{
    const nlohmann::json payload = {{"sub", i_UserId}, {"name", i_Name}, {"exp", i_ExpiresUnixSeconds}};
    // The signature covers the encoded text, so a verifier can check the first part as received,
    // without rebuilding the JSON.
    const std::string payloadPart = Base64::EncodeUrl(Json::Dump(payload));
    return payloadPart + "." + Base64::EncodeUrl(Digest::HmacSha256(i_Secret, payloadPart));
}
