/*
 * Runs the options page and the log-out that turns a Facebook account into a guest account.
 * Entering the page subscribes handlers to the panels' events and leaving it removes them. The
 * log-out handler opens a confirmation dialog, and confirming starts a coroutine that sends one
 * back-end request at a time, polling a shared Step until a callback marks it done. A failed step
 * closes the loading screen and offers a restart or a retry; success hides the log-out button.
 */
#include "game/menu/options/ksMenuOptionsStates.h"

#include "engine/core/Object.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/options/ksPnlOptions.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "platform/backend/BackendError.h"

#include <memory>
#include <optional>

using State = ksMainMenuFSMState;

KS_MAIN_MENU_STATES_DEFINE(ksMenuOptionsStates)

namespace
{
// One back-end step of the log-out, shared by its callbacks and the routine.
struct Step
{
    // Set on success and failure alike. Until waits for this flag alone, so a callback that left
    // it false would keep the routine waiting.
    bool done = false;
    bool succeeded = false;
    // Can be true together with succeeded, when the error carried the already-done code.
    bool hasError = false;
    BackendError error;
};

// Built here rather than inside co_await: GCC 12 releases a closure's captures twice there.
WaitUntil Until(const std::shared_ptr<Step>& i_Step)
{
    return WaitUntil([i_Step] { return i_Step->done; });
}

PlayFabResultCallback Succeeds(const std::shared_ptr<Step>& i_Step)
{
    return [i_Step](const nlohmann::json&) { i_Step->succeeded = i_Step->done = true; };
}

// A failure with the given code means the step was already done.
PlayFabErrorCallback Fails(const std::shared_ptr<Step>& i_Step, int i_AlreadyDoneCode)
{
    return [i_Step, i_AlreadyDoneCode](const BackendError* i_Error) {
        // With 1011 passed in, an error 1011 counts as success and any other error as failure.
        // Passing 0 switches this off, so even an error whose code is 0 fails; so does a null
        // error.
        i_Step->succeeded = i_Error && i_AlreadyDoneCode != 0 && i_Error->code == i_AlreadyDoneCode;
        i_Step->hasError = i_Error != nullptr;
        // Copied because the routine reads the error only after this callback has returned.
        if (i_Error)
            i_Step->error = *i_Error;
        i_Step->done = true;
    };
}

ksDialogConfig Localised(const std::string& i_Title, const std::string& i_Message)
{
    ksDialogConfig config(i_Title, i_Message);
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    return config;
}
}

// ---------------------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------------------

void ksMenuOptionsStates::Options_Enter()
{
    menu().ShowScreen({menu().m_Pnl_Options.panel()}, true, true, false);
    // The handlers capture this, so the tokens kept here must be handed back in Options_Exit. A
    // missing panel is skipped in both places.
    if (ksPnlOptions* options = menu().m_Pnl_Options.Get())
    {
        m_OptionsLogOut = options->onFacebookLogOutRequestedEvent.Subscribe([this] { On_Options_FacebookLogOutRequested(); });
        m_OptionsBack = options->onBackRequestedEvent.Subscribe([this] { On_Options_BackRequested(); });
    }
    if (ksPnlPlayerInfo* card = menu().m_Pnl_PlayerInfo.Get())
        m_CardProfile = card->onPlayerProfileSelectedEvent().Subscribe([this] { On_Options_PlayerProfileSelected(); });
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
    {
        m_CurrencyAddCoins = currency->onAddCoinsRequestedEvent.Subscribe([this] { On_Options_AddCoinsRequested(); });
        m_CurrencyAddBucks = currency->onAddBucksRequestedEvent.Subscribe([this] { On_Options_AddBucksRequested(); });
    }
}

void ksMenuOptionsStates::Options_Exit()
{
    if (ksPnlOptions* options = menu().m_Pnl_Options.Get())
    {
        options->onFacebookLogOutRequestedEvent.Unsubscribe(m_OptionsLogOut);
        options->onBackRequestedEvent.Unsubscribe(m_OptionsBack);
    }
    if (ksPnlPlayerInfo* card = menu().m_Pnl_PlayerInfo.Get())
        card->onPlayerProfileSelectedEvent().Unsubscribe(m_CardProfile);
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
    {
        currency->onAddCoinsRequestedEvent.Unsubscribe(m_CurrencyAddCoins);
        currency->onAddBucksRequestedEvent.Unsubscribe(m_CurrencyAddBucks);
    }
}

void ksMenuOptionsStates::On_Options_BackRequested() { menu().Back(); }
void ksMenuOptionsStates::On_Options_PlayerProfileSelected() { menu().PushUnique(State::PlayerProfile); }
void ksMenuOptionsStates::On_Options_AddCoinsRequested() { menu().PushUnique(State::StoreCoins); }
void ksMenuOptionsStates::On_Options_AddBucksRequested() { menu().PushUnique(State::StoreBucks); }

void ksMenuOptionsStates::On_Options_FacebookLogOutRequested()
{
    // The dialog outlives the menu scene: a press after the menu is gone does nothing.
    WeakRef<ksMainMenuFSM> owner = &menu();
    // The states are looked up through the menu at the moment of the press, so the dialog never
    // holds a pointer to this object.
    auto self = [owner]() -> ksMenuOptionsStates* {
        ksMainMenuFSM* menu = owner.Get();
        return menu ? menu->GetStates<ksMenuOptionsStates>() : nullptr;
    };
    ksDialogConfig config = Localised("lbl_unlink_dialog_title", "lbl_unlink_dialog_message");
    config.SetCloseCallback([owner] {
        if (ksMainMenuFSM* menu = owner.Get())
            menu->CloseDialog();
    });
    config.AddEntry("lbl_unlink_dialog_btn_ok", "", [owner, self] {
        if (ksMainMenuFSM* menu = owner.Get())
            menu->CloseDialog();
        if (ksMenuOptionsStates* states = self())
            states->FacebookLogOut();
    });
    config.AddEntry("lbl_unlink_dialog_btn_cancel", "", [owner] {
        if (ksMainMenuFSM* menu = owner.Get())
            menu->CloseDialog();
    });
    menu().OpenDialog(config);
}

// ---------------------------------------------------------------------------------------
// Facebook log-out
// ---------------------------------------------------------------------------------------

void ksMenuOptionsStates::FacebookLogOut() { StartRoutine(m_FacebookLogOutRoutine, FacebookLogOut_Routine()); }

// Nothing here recalls a request already sent. Its callback owns a share of its Step, so a late
// answer still has a valid place to write to.
void ksMenuOptionsStates::StopFacebookLogOutRoutine()
{
    StopRoutine(m_FacebookLogOutRoutine);
    m_FacebookLogOutRoutine = {};
}

// Three requests in a fixed order: link the guest id, unlink Facebook, rename the player. Each has
// its own Step, and a failure ends the routine without undoing earlier steps. A retry starts again
// from the first; steps answered with their already-done code then count as succeeded, so the
// routine can move on to the one that failed.
Coroutine ksMenuOptionsStates::FacebookLogOut_Routine()
{
    menu().OpenLoading("");

    // The guest id first, so the account can still be signed in to without Facebook.
    bool validCustomId = false;
    const std::string guestId = ksPlayFabManager::BuildCustomIdMain(validCustomId);
    auto link = std::make_shared<Step>();
    // The flag picks the request and the matching already-done code together: 1011 for a custom
    // id, 1119 for an Android device id. Swapping only one would turn an already linked id into a
    // failure.
    if (validCustomId)
        PlayFabManager::LinkCustomIdMain(guestId, true, Succeeds(link), Fails(link, s_CustomIdAlreadyLinkedCode));
    else
        PlayFabManager::LinkAndroidDeviceIdMain(guestId, true, Succeeds(link), Fails(link, s_AndroidIdAlreadyLinkedCode));
    co_await Until(link);
    if (!link->succeeded)
    {
        FailFacebookLogOut(link->hasError ? &link->error : nullptr);
        co_return;
    }

    // Nothing is awaited for this call; only the back-end unlink below has an outcome the routine
    // checks.
    FacebookManager::LogOutMain();
    auto unlink = std::make_shared<Step>();
    PlayFabManager::UnlinkFacebookAccountMain(Succeeds(unlink), Fails(unlink, s_FacebookNotLinkedCode));
    co_await Until(unlink);
    if (!unlink->succeeded)
    {
        FailFacebookLogOut(unlink->hasError ? &unlink->error : nullptr);
        co_return;
    }

    // Cleared only after the unlink succeeded, so a failed unlink leaves the setting as it was,
    // and before the rename, so a failed rename cannot leave it set.
    GameSettings::SetIntMain(Kestrune::Settings::s_LoginWithFacebook, 0);
    auto name = std::make_shared<Step>();
    // An account id "A1B2" gives "Guest-A1B2". This success callback takes no arguments, hence the
    // lambda in place of Succeeds, and the code 0 means that no error is taken for success.
    ksPlayFabManager::SetUserDisplayNameMain(s_GuestNamePrefix + PlayFabManager::currentUserPlayFabIdMain(),
                                             [name] { name->succeeded = name->done = true; }, Fails(name, 0));
    co_await Until(name);
    if (!name->succeeded)
    {
        FailFacebookLogOut(name->hasError ? &name->error : nullptr);
        co_return;
    }

    // The failure exits close the loading screen in OnFacebookLogOutFailed, so each way out of the
    // routine closes it once.
    menu().CloseLoading();
    OnFacebookLogoutCompleted();
}

void ksMenuOptionsStates::OnFacebookLogoutCompleted()
{
    if (ksPnlOptions* options = menu().m_Pnl_Options.Get())
        options->SetFacebookLogOutAvailable(false);
}

void ksMenuOptionsStates::FailFacebookLogOut(const BackendError* i_Error)
{
    if (ksMainMenuFSM::IsNotAuthenticated(i_Error))
        OnFacebookLogOutFailed(TextManager::GetLocalizedTextMain("lbl_notauthenticated_title"),
                               TextManager::GetLocalizedTextMain("lbl_notauthenticated_message"), false, false);
    else
        OnFacebookLogOutFailed(TextManager::GetLocalizedTextMain("lbl_title_error_connection"),
                               TextManager::GetLocalizedTextMain("lbl_message_error_connection"), true, true);
}

void ksMenuOptionsStates::OnFacebookLogOutFailed(const std::string& i_Title, const std::string& i_Message, bool i_AllowRetry,
                                                 bool i_AllowCancel)
{
    // Called from inside the routine: it ends right after, so it is only forgotten here.
    m_FacebookLogOutRoutine = {};
    menu().CloseLoading();
    // Not authenticated passes false, false: a restart entry and no close callback. Other failures
    // pass true, true: a retry entry and a dialog that can be closed.
    const bool forceRestart = !i_AllowRetry && !i_AllowCancel;
    WeakRef<ksMainMenuFSM> owner = &menu();
    ksDialogConfig config(i_Title, i_Message);
    if (i_AllowCancel && !forceRestart)
        config.SetCloseCallback([owner] {
            if (ksMainMenuFSM* menu = owner.Get())
                menu->CloseDialog();
        });
    if (forceRestart)
        config.AddEntry("lbl_common_restart", "", [] { ksSessionManager::RestartMain(); });
    else if (i_AllowRetry)
        config.AddEntry("lbl_common_retry", "", [owner] {
            // A retry goes back to the confirmation dialog, not straight to the log-out, so the
            // failure dialog is closed before the new one opens.
            ksMainMenuFSM* menu = owner.Get();
            if (!menu)
                return;
            menu->CloseDialog();
            if (ksMenuOptionsStates* states = menu->GetStates<ksMenuOptionsStates>())
                states->On_Options_FacebookLogOutRequested();
        });
    menu().OpenDialog(config);
}
