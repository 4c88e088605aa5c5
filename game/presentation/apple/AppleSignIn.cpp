/*
 * Runs Apple sign-in through an AppleAuthManager and remembers the user in the key chain.
 * Initialize must succeed first; until then the requests raise their failure events and the
 * getters give "". Login and QuickLogin store what the credential holds before raising success, so
 * handlers can already read it back through the getters. GetCredentialState checks a given user or
 * the remembered one, and forgets the latter when it is no longer authorized.
 */
#include "game/presentation/apple/AppleSignIn.h"

#include "platform/apple/KeyChain.h"

#include <vector>

// Calling it again once initialized does nothing. On an unsupported platform or without a config
// the flag stays false, so a later call may try again.
void AppleSignIn::Initialize()
{
    if (m_bInitialized || !AppleAuthPlatform::IsCurrentPlatformSupported())
        return;
    m_Config = AppleSignInConfig::Load(s_ConfigPath);
    if (!m_Config)
        return;
    m_AppleSignInManager = std::make_unique<AppleAuthManager>();
    m_AppleSignInManager->SetCredentialsRevokedCallback([this](const std::string& i_Notice) { onCredentialsRevokedEvent.Raise(i_Notice); });
    m_bInitialized = true;
}

void AppleSignIn::Uninitialize()
{
    if (!m_bInitialized || !AppleAuthPlatform::IsCurrentPlatformSupported())
        return;
    // The revocation callback captures this, so it is cleared before the manager is released.
    if (m_AppleSignInManager)
        m_AppleSignInManager->SetCredentialsRevokedCallback(nullptr);
    m_AppleSignInManager.reset();
    m_Config.reset();
    m_bInitialized = false;
}

// Passes the update on to the manager, and does nothing before Initialize or after Uninitialize.
void AppleSignIn::Update()
{
    if (m_bInitialized && m_AppleSignInManager)
        m_AppleSignInManager->Update();
}

std::string AppleSignIn::RememberAppleIdUser(const AppleIdCredential& i_Credential)
{
    const std::string userId = i_Credential.user.value_or("");
    KeyChain_Set(s_KeyChain_UserId, userId);
    // A credential without a token must erase the stored one, or the token of an earlier sign-in
    // would be paired with the new user id.
    if (i_Credential.identityToken && !i_Credential.identityToken->empty())
        KeyChain_Set(s_KeyChain_IdentityToken, *i_Credential.identityToken);
    else
        KeyChain_Delete(s_KeyChain_IdentityToken);
    const std::string name = BuildNameFromPersonName(i_Credential.fullName ? &*i_Credential.fullName : nullptr);
    // Apple supplies the full name only on the first authorization, so a later sign-in without one
    // must not overwrite the stored name.
    if (!name.empty())
        KeyChain_Set(s_KeyChain_UserName, name);
    return userId;
}

void AppleSignIn::Login()
{
    if (!m_bInitialized || !m_AppleSignInManager)
    {
        onLoginFailedEvent.Raise();
        return;
    }
    m_AppleSignInManager->LoginWithAppleId(
        AppleLoginOptions::IncludeFullName,
        [this](AppleCredentialPtr i_Credential) {
            // The manager hands over a general credential. Anything other than an Apple ID
            // credential gives null here and counts as a failed login.
            auto appleId = std::dynamic_pointer_cast<const AppleIdCredential>(i_Credential);
            if (!appleId)
            {
                onLoginFailedEvent.Raise();
                return;
            }
            const std::string userId = RememberAppleIdUser(*appleId);
            onLoginSuccessEvent.Raise(userId, appleId);
        },
        [this](const AppleError&) { onLoginFailedEvent.Raise(); });
}

void AppleSignIn::QuickLogin()
{
    if (!m_bInitialized || !m_AppleSignInManager)
    {
        onQuickLoginFailedEvent.Raise();
        return;
    }
    // Quick sign-in may return an Apple ID or a saved password. The success event carries exactly
    // one of them, and the other pointer is null.
    m_AppleSignInManager->QuickLogin(
        [this](AppleCredentialPtr i_Credential) {
            if (auto appleId = std::dynamic_pointer_cast<const AppleIdCredential>(i_Credential))
            {
                const std::string userId = RememberAppleIdUser(*appleId);
                onQuickLoginSuccessEvent.Raise(userId, appleId, nullptr);
            }
            else if (auto password = std::dynamic_pointer_cast<const ApplePasswordCredential>(i_Credential))
            {
                const std::string userId = password->user.value_or("");
                KeyChain_Set(s_KeyChain_UserId, userId);
                // A password sign-in brings no identity token, so the one from an earlier Apple ID
                // sign-in is removed and GetIdentityToken cannot return it for this user.
                KeyChain_Delete(s_KeyChain_IdentityToken);
                onQuickLoginSuccessEvent.Raise(userId, nullptr, password);
            }
            else
                onQuickLoginFailedEvent.Raise();
        },
        [this](const AppleError&) { onQuickLoginFailedEvent.Raise(); });
}

void AppleSignIn::GetCredentialState(const std::string& i_User)
{
    if (!m_bInitialized)
    {
        onGetCredentialStateErrorEvent.Raise();
        return;
    }
    std::string userId = i_User;
    // Records whose id is being checked. An id passed in by the caller must not cause the
    // remembered user to be erased.
    bool fromKeyChain = false;
    if (userId.empty())
    {
        userId = KeyChain_Get(s_KeyChain_UserId);
        if (userId.empty())
        {
            onGetCredentialStateErrorEvent.Raise();
            return;
        }
        fromKeyChain = true;
    }
    if (!m_AppleSignInManager)
    {
        onGetCredentialStateErrorEvent.Raise();
        return;
    }
    m_AppleSignInManager->GetCredentialState(
        userId,
        [this, fromKeyChain](AppleCredentialState i_State) {
            // Any state but Authorized ends the remembered sign-in. The entries are deleted before
            // the event is raised, so a handler calling GetUserId no longer sees the old user.
            if (fromKeyChain && i_State != AppleCredentialState::Authorized)
            {
                KeyChain_Delete(s_KeyChain_UserId);
                KeyChain_Delete(s_KeyChain_UserName);
                KeyChain_Delete(s_KeyChain_IdentityToken);
            }
            onGetCredentialStateResultEvent.Raise(i_State);
        },
        [this, fromKeyChain](const AppleError&) {
            if (fromKeyChain)
            {
                KeyChain_Delete(s_KeyChain_UserId);
                KeyChain_Delete(s_KeyChain_UserName);
                KeyChain_Delete(s_KeyChain_IdentityToken);
            }
            onGetCredentialStateErrorEvent.Raise();
        });
}

std::string AppleSignIn::GetUserId() const { return m_bInitialized ? KeyChain_Get(s_KeyChain_UserId) : std::string(); }

std::string AppleSignIn::GetIdentityToken() const { return m_bInitialized ? KeyChain_Get(s_KeyChain_IdentityToken) : std::string(); }

std::string AppleSignIn::GetFullName() const { return m_bInitialized ? KeyChain_Get(s_KeyChain_UserName) : std::string(); }

// Joins the parts that are present with single spaces and puts the nickname in brackets. Given
// "Ann", family "Lee" and nickname "Bee" give "Ann Lee (Bee)"; a nickname alone is returned
// without brackets, and null gives "".
std::string AppleSignIn::BuildNameFromPersonName(const ApplePersonName* i_PersonName)
{
    if (!i_PersonName)
        return {};
    std::string joined;
    // The order of this list is the order of the words in the result. Pointers are used so the
    // optional strings are not copied into the list.
    for (const auto* part : {&i_PersonName->namePrefix, &i_PersonName->givenName, &i_PersonName->middleName, &i_PersonName->familyName,
                             &i_PersonName->nameSuffix})
    {
        const std::string text = part->value_or("");
        if (text.empty())
            continue;
        // The space goes in only after some text, so skipped parts leave no leading or double
        // spaces.
        if (!joined.empty())
            joined += ' ';
        joined += text;
    }
    const std::string nickname = i_PersonName->nickname.value_or("");
    if (nickname.empty())
        return joined;
    if (joined.empty())
        return nickname;
    return joined + " (" + nickname + ")";
}

std::string AppleSignIn::KeyChain_Get(const std::string& i_Key) { return KeyChain::Get(i_Key); }

void AppleSignIn::KeyChain_Set(const std::string& i_Key, const std::string& i_Value) { KeyChain::Set(i_Key, i_Value); }

void AppleSignIn::KeyChain_Delete(const std::string& i_Key) { KeyChain::Delete(i_Key); }
