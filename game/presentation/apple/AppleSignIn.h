#pragma once
#include "engine/core/Event.h"
#include "game/core/runtime/Singleton.h"
#include "game/presentation/apple/AppleSignInConfig.h"
#include "platform/apple/AppleAuth.h"

#include <memory>
#include <string>

using AppleIdCredentialPtr = std::shared_ptr<const AppleIdCredential>;
using ApplePasswordCredentialPtr = std::shared_ptr<const ApplePasswordCredential>;

// The game's one entry to Sign in with Apple: full and quick sign-in, the credential state of
// a user and the revocation notice, each answered by one event on the main thread. The
// signed-in user's id and display name are remembered in the device's key chain.
class AppleSignIn : public Singleton<AppleSignIn>
{
public:
    static inline const std::string s_KeyChain_UserId = "AppleSignIn-UserId";
    static inline const std::string s_KeyChain_UserName = "AppleSignIn-UserName";
    // The signed identity token of the last Apple-ID sign-in: the back end checks it against
    // the user id it is sent.
    static inline const std::string s_KeyChain_IdentityToken = "AppleSignIn-IdentityToken";
    static inline const std::string s_ConfigPath = "Apple/AppleSignInConfig";

    void Initialize();
    void Uninitialize();
    bool bInitialized() const { return m_bInitialized; }
    void Login();
    void QuickLogin();
    // With an empty id, the state of the remembered user.
    void GetCredentialState(const std::string& i_User);
    std::string GetUserId() const;
    std::string GetFullName() const;
    // "" when the remembered user never signed in with an Apple ID here.
    std::string GetIdentityToken() const;

    static std::string BuildNameFromPersonName(const ApplePersonName* i_PersonName);

    Event<const std::string&, AppleIdCredentialPtr> onLoginSuccessEvent;
    Event<> onLoginFailedEvent;
    Event<const std::string&, AppleIdCredentialPtr, ApplePasswordCredentialPtr> onQuickLoginSuccessEvent;
    Event<> onQuickLoginFailedEvent;
    Event<AppleCredentialState> onGetCredentialStateResultEvent;
    Event<> onGetCredentialStateErrorEvent;
    Event<const std::string&> onCredentialsRevokedEvent;

    KS_TWIN(Initialize)
    KS_TWIN(Uninitialize)
    KS_TWIN(bInitialized)
    KS_TWIN(Login)
    KS_TWIN(QuickLogin)
    KS_TWIN(GetCredentialState)
    KS_TWIN(GetUserId)
    KS_TWIN(GetFullName)
    KS_TWIN(GetIdentityToken)

#define KS_APPLE_EVENT_TWINS(Name, ...)                                                                   \
    static EventToken Subscribe_##Name##Main(std::function<void(__VA_ARGS__)> i_Handler)                  \
    {                                                                                                      \
        AppleSignIn* service = Instance();                                                                 \
        return service ? service->Name.Subscribe(std::move(i_Handler)) : EventToken{};                     \
    }                                                                                                      \
    static void Unsubscribe_##Name##Main(EventToken i_Token)                                               \
    {                                                                                                      \
        if (AppleSignIn* service = Instance())                                                             \
            service->Name.Unsubscribe(i_Token);                                                            \
    }
    KS_APPLE_EVENT_TWINS(onLoginSuccessEvent, const std::string&, AppleIdCredentialPtr)
    KS_APPLE_EVENT_TWINS(onLoginFailedEvent)
    KS_APPLE_EVENT_TWINS(onQuickLoginSuccessEvent, const std::string&, AppleIdCredentialPtr, ApplePasswordCredentialPtr)
    KS_APPLE_EVENT_TWINS(onQuickLoginFailedEvent)
    KS_APPLE_EVENT_TWINS(onGetCredentialStateResultEvent, AppleCredentialState)
    KS_APPLE_EVENT_TWINS(onGetCredentialStateErrorEvent)
    KS_APPLE_EVENT_TWINS(onCredentialsRevokedEvent, const std::string&)
#undef KS_APPLE_EVENT_TWINS

protected:
    void Update() override;
    void OnSingletonDestroy() override { Uninitialize(); }

private:
    static std::string KeyChain_Get(const std::string& i_Key);
    static void KeyChain_Set(const std::string& i_Key, const std::string& i_Value);
    static void KeyChain_Delete(const std::string& i_Key);
    // Remembers the user of an Apple-ID credential and gives its id.
    static std::string RememberAppleIdUser(const AppleIdCredential& i_Credential);

    bool m_bInitialized = false;
    std::unique_ptr<AppleSignInConfig> m_Config;
    std::unique_ptr<AppleAuthManager> m_AppleSignInManager;
};
