#include "platform/apple/AppleAuth.h"

#include "platform/identity/LocalIdentity.h"

AppleAuthPlatform& AppleAuthPlatform::Get()
{
    static AppleAuthPlatform s_Platform;
    return s_Platform;
}

void AppleAuthPlatform::Reset() { *this = AppleAuthPlatform(); }

std::string AppleAuthPlatform::LocalUserId() const { return "001." + LocalIdentity::StableId("apple-user").substr(0, 32) + ".0000"; }

void AppleAuthPlatform::RevokeLocalUser()
{
    script.states[LocalUserId()] = AppleCredentialState::Revoked;
    ++m_Revocations;
}

void AppleAuthManager::SetCredentialsRevokedCallback(std::function<void(const std::string&)> i_Callback)
{
    m_RevokedCallback = std::move(i_Callback);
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
    AppleCredentialPtr credential;
    if (platform.script.loginGivesCredential)
    {
        auto appleId = std::make_shared<AppleIdCredential>();
        appleId->user = platform.LocalUserId();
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
    AppleCredentialState state = i_UserId == platform.LocalUserId() ? AppleCredentialState::Authorized : AppleCredentialState::NotFound;
    if (auto it = platform.script.states.find(i_UserId); it != platform.script.states.end())
        state = it->second;
    m_Pending.push_back([onSuccess = std::move(i_OnSuccess), state] { onSuccess(state); });
}

void AppleAuthManager::Update()
{
    const size_t revocations = AppleAuthPlatform::Get().revocations();
    for (; m_SeenRevocations < revocations; ++m_SeenRevocations)
        if (m_RevokedCallback)
            m_RevokedCallback("Credentials have been revoked.");
    // Answers may queue further requests; those wait for the next update.
    std::vector<std::function<void()>> answers;
    answers.swap(m_Pending);
    for (auto& answer : answers)
        answer();
}
