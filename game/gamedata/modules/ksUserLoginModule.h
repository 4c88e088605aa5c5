/*
 * Records the sign-in as independent flags that start false and are read back as they were set,
 * apart from the new and old user pair, which shares one flag.
 */
#pragma once
#include "game/core/runtime/GameModule.h"

// Facts of the last login: who the player is and how they signed in.
class ksUserLoginModule : public GameModule
{
public:
    bool isNewUser() const { return m_IsNewUser; }
    void SetIsNewUser(bool i_Value) { m_IsNewUser = i_Value; }
    // The exact opposite of isNewUser, so a module nobody has written yet already reports an old
    // user.
    bool isOldUser() const { return !m_IsNewUser; }
    void SetIsOldUser(bool i_Value) { m_IsNewUser = !i_Value; }
    bool isGuestUser() const { return m_IsGuest; }
    // Setting one sign-in flag doesn't clear the others; a writer that switches from guest to
    // another kind has to reset the guest flag itself.
    void SetIsGuestUser(bool i_Value) { m_IsGuest = i_Value; }
    bool isFacebookUser() const { return m_IsFacebook; }
    void SetIsFacebookUser(bool i_Value) { m_IsFacebook = i_Value; }
    bool isAppleUser() const { return m_IsApple; }
    void SetIsAppleUser(bool i_Value) { m_IsApple = i_Value; }
    bool facebookLinkedToGuest() const { return m_FacebookLinkedToGuest; }
    void SetFacebookLinkedToGuest(bool i_Value) { m_FacebookLinkedToGuest = i_Value; }
    bool appleLinkedToGuest() const { return m_AppleLinkedToGuest; }
    void SetAppleLinkedToGuest(bool i_Value) { m_AppleLinkedToGuest = i_Value; }

private:
    bool m_IsNewUser = false;
    bool m_IsGuest = false;
    bool m_IsFacebook = false;
    bool m_IsApple = false;
    bool m_FacebookLinkedToGuest = false;
    bool m_AppleLinkedToGuest = false;
};
