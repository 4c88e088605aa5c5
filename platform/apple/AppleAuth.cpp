/*
 * Answers sign-in requests from one process-wide platform object: a manager's request reads the
 * script at once, builds its answer and queues it as a closure, and Update later runs the queue. A
 * script changed after a request therefore leaves an answer already queued as it was. Revocations
 * travel apart from the queue, as a counter on the platform that each manager compares with the
 * count it has already seen.
 */
#include "platform/apple/AppleAuth.h"

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/Json.h"
#include "engine/time/Clock.h"
#include "platform/identity/LocalIdentity.h"

#include <nlohmann/json.hpp>

AppleAuthPlatform& AppleAuthPlatform::Get()
{
    static AppleAuthPlatform s_Platform;
    return s_Platform;
}

// Assigns over the object in place, so references from Get stay valid while the script, a secret
// set by hand and the revocation count go back to their defaults.
void AppleAuthPlatform::Reset() { *this = AppleAuthPlatform(); }

std::string AppleAuthPlatform::LocalUserId() const { return "001." + LocalIdentity::StableId("apple-user").substr(0, 32) + ".0000"; }

std::string AppleAuthPlatform::TokenSecret() const
{
    if (m_TokenSecret)
        return *m_TokenSecret;
    return LocalIdentity::StableId(kTokenSecretPurpose);
}

std::string AppleAuthPlatform::SignIdentityToken(const std::string& i_UserId, int64_t i_ExpiresUnixSeconds, const std::string& i_Secret)
{
    const nlohmann::json payload = {{"sub", i_UserId}, {"exp", i_ExpiresUnixSeconds}};
    // The signature covers the encoded text rather than the JSON, so a checker can verify exactly
    // what it received without having to rebuild the same key order and spacing.
    const std::string payloadPart = Base64::EncodeUrl(Json::Dump(payload));
    return payloadPart + "." + Base64::EncodeUrl(Digest::HmacSha256(i_Secret, payloadPart));
}

std::string AppleAuthPlatform::IssueIdentityToken() const
{
    // The clock is cut to whole seconds before the lifetime is added: at 1,000,999 ms with the
    // default of 5,184,000 seconds, exp is 1,000 + 5,184,000 = 5,185,000.
    return SignIdentityToken(LocalUserId(), Clock::UtcNow().ToUnixMilliseconds() / 1000 + script.tokenLifetimeSeconds, TokenSecret());
}

void AppleAuthPlatform::RevokeLocalUser()
{
    // The entry is what GetCredentialState reads; the counter is what makes each manager's Update
    // call its callback, so both have to change.
    script.states[LocalUserId()] = AppleCredentialState::Revoked;
    ++m_Revocations;
}

void AppleAuthManager::SetCredentialsRevokedCallback(std::function<void(const std::string&)> i_Callback)
{
    m_RevokedCallback = std::move(i_Callback);
    // Starting from the current count keeps revocations made before this call from being reported
    // to the new callback.
    m_SeenRevocations = AppleAuthPlatform::Get().revocations();
}

void AppleAuthManager::LoginWithAppleId(AppleLoginOptions i_Options, std::function<void(AppleCredentialPtr)> i_OnSuccess,
                                        std::function<void(const AppleError&)> i_OnError)
{
    const AppleAuthPlatform& platform = AppleAuthPlatform::Get();
    if (!platform.script.answer)
        return;
    if (!platform.script.loginSucceeds)
    {
        m_Pending.push_back([onError = std::move(i_OnError)] { onError(AppleError{1001, "The user canceled the authorization."}); });
        return;
    }
    // Stays null when the script gives no credential; success is reported all the same, so
    // i_OnSuccess has to test the pointer.
    AppleCredentialPtr credential;
    if (platform.script.loginGivesCredential)
    {
        auto appleId = std::make_shared<AppleIdCredential>();
        appleId->user = platform.LocalUserId();
        appleId->identityToken = platform.IssueIdentityToken();
        if (i_Options == AppleLoginOptions::IncludeFullName)
            appleId->fullName = platform.script.fullName;
        credential = appleId;
    }
    m_Pending.push_back([onSuccess = std::move(i_OnSuccess), credential] { onSuccess(credential); });
}

void AppleAuthManager::QuickLogin(std::function<void(AppleCredentialPtr)> i_OnSuccess, std::function<void(const AppleError&)> i_OnError)
{
    const AppleAuthPlatform& platform = AppleAuthPlatform::Get();
    if (!platform.script.answer)
        return;
    AppleCredentialPtr credential;
    switch (platform.script.quickLogin)
    {
    case AppleAuthPlatform::QuickLoginAnswer::Error:
        m_Pending.push_back([onError = std::move(i_OnError)] { onError(AppleError{1000, "No credentials available."}); });
        return;
    case AppleAuthPlatform::QuickLoginAnswer::AppleId:
    {
        auto appleId = std::make_shared<AppleIdCredential>();
        appleId->user = platform.LocalUserId();
        appleId->identityToken = platform.IssueIdentityToken();
        credential = appleId;
        break;
    }
    case AppleAuthPlatform::QuickLoginAnswer::Password:
    {
        auto password = std::make_shared<ApplePasswordCredential>();
        password->user = platform.LocalUserId();
        credential = password;
        break;
    }
    case AppleAuthPlatform::QuickLoginAnswer::Nothing:
        break;
    }
    m_Pending.push_back([onSuccess = std::move(i_OnSuccess), credential] { onSuccess(credential); });
}

void AppleAuthManager::GetCredentialState(const std::string& i_UserId, std::function<void(AppleCredentialState)> i_OnSuccess,
                                          std::function<void(const AppleError&)> i_OnError)
{
    const AppleAuthPlatform& platform = AppleAuthPlatform::Get();
    if (!platform.script.answer)
        return;
    if (platform.script.credentialStateFails)
    {
        m_Pending.push_back([onError = std::move(i_OnError)] { onError(AppleError{1000, "The credential state is unknown."}); });
        return;
    }
    // This is the default for ids the script does not list. A listed state wins, so after
    // RevokeLocalUser the local id reads Revoked, not Authorized.
    AppleCredentialState state = i_UserId == platform.LocalUserId() ? AppleCredentialState::Authorized : AppleCredentialState::NotFound;
    if (auto it = platform.script.states.find(i_UserId); it != platform.script.states.end())
        state = it->second;
    m_Pending.push_back([onSuccess = std::move(i_OnSuccess), state] { onSuccess(state); });
}

void AppleAuthManager::Update()
{
    const size_t revocations = AppleAuthPlatform::Get().revocations();
    // One call goes out per revocation: with 1 seen and 3 on the platform, the callback runs
    // twice. The count catches up even without a callback, and a revocation made inside the
    // callback waits for the next Update.
    for (; m_SeenRevocations < revocations; ++m_SeenRevocations)
        if (m_RevokedCallback)
            m_RevokedCallback("Credentials have been revoked.");
    // Answers may queue further requests; those wait for the next update.
    std::vector<std::function<void()>> answers;
    // Looping over m_Pending itself would break, as an answer that makes a new request could
    // reallocate the vector in mid-loop.
    answers.swap(m_Pending);
    for (auto& answer : answers)
        answer();
}
