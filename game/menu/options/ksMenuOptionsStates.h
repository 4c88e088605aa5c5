#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "game/menu/fsm/ksMainMenuStates.h"

#include <string>

struct BackendError;

// The options page and the way from a Facebook account back to a guest account: the device's
// guest id is linked first, so the player can still sign in, then Facebook is logged out and
// unlinked and the player is named "Guest-" and the account id.
class ksMenuOptionsStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuOptionsStates, Options_Enter, Options_Update, Options_Exit)

public:
    using ksMainMenuStates::ksMainMenuStates;

    // Back-end answers that mean the step is already done.
    static constexpr int s_CustomIdAlreadyLinkedCode = 1011;
    static constexpr int s_AndroidIdAlreadyLinkedCode = 1119;
    static constexpr int s_FacebookNotLinkedCode = 1014;
    static inline const std::string s_GuestNamePrefix = "Guest-";

    void On_Options_BackRequested();
    void On_Options_PlayerProfileSelected();
    void On_Options_AddCoinsRequested();
    void On_Options_AddBucksRequested();
    // Asks for confirmation before the log-out.
    void On_Options_FacebookLogOutRequested();

    // At most one log-out runs; a new one stops the old one. It belongs to the menu, so
    // leaving the options page does not stop it.
    void FacebookLogOut();
    void StopFacebookLogOutRoutine();
    bool facebookLogOutRunning() const { return m_FacebookLogOutRoutine.IsRunning(); }

private:
    void Options_Enter();
    void Options_Update() {}
    void Options_Exit();

    Coroutine FacebookLogOut_Routine();
    void OnFacebookLogoutCompleted();
    void OnFacebookLogOutFailed(const std::string& i_Title, const std::string& i_Message, bool i_AllowRetry, bool i_AllowCancel);
    // The failure of a step: not authenticated restarts, anything else may be retried.
    void FailFacebookLogOut(const BackendError* i_Error);

    CoroutineHandle m_FacebookLogOutRoutine;
    EventToken m_OptionsLogOut;
    EventToken m_OptionsBack;
    EventToken m_CardProfile;
    EventToken m_CurrencyAddCoins;
    EventToken m_CurrencyAddBucks;
};
