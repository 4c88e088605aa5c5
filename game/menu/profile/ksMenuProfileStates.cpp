/*
 * Runs the player's profile page and the achievements page, and carries an achievement claim from
 * the button to the booked reward. Both pages subscribe on entry and unsubscribe on exit, and
 * their handlers mostly report an analytics event or move to another menu state. A claim opens the
 * loading screen and calls a cloud function; the answer is then booked, reported as a mismatch or
 * turned into a failure dialog that can repeat the claim. The answer callbacks hold a weak
 * reference to the menu, since it may be gone by then.
 */
#include "game/menu/profile/ksMenuProfileStates.h"

#include "engine/core/Object.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/results/ksCollectAchievementResult.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/screens/achievements/ksPnlAchievements.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"

#include <memory>
#include <optional>

using Kestrune::AchievementState;
using Kestrune::AchievementUtils;
using State = ksMainMenuFSMState;

KS_MAIN_MENU_STATES_DEFINE(ksMenuProfileStates)

// ---------------------------------------------------------------------------------------
// PlayerProfile
// ---------------------------------------------------------------------------------------

void ksMenuProfileStates::PlayerProfile_Enter()
{
    GA::NewDesignEventMain({"USERPROFILE", "View"});
    menu().ShowScreen({menu().m_Pnl_PlayerProfile.panel()}, false, false, false);
    // Each token stored here is returned in PlayerProfile_Exit. The handlers capture this, so a
    // subscription left behind would keep calling into these states after the page is left.
    if (ksPnlPlayerProfile* page = menu().m_Pnl_PlayerProfile.Get())
    {
        m_ProfileAddCoins = page->onAddCoinsRequestedEvent().Subscribe([this] { On_PlayerProfile_AddCoinsRequested(); });
        m_ProfileAddBucks = page->onAddBucksRequestedEvent().Subscribe([this] { On_PlayerProfile_AddBucksRequested(); });
        m_ProfileAchievement = page->onAchievementSelectedEvent().Subscribe([this] { On_PlayerProfile_AchievementSelected(); });
        m_ProfileBack = page->onBackRequestedEvent().Subscribe([this] { On_PlayerProfile_BackRequested(); });
    }
}

void ksMenuProfileStates::PlayerProfile_Exit()
{
    if (ksPnlPlayerProfile* page = menu().m_Pnl_PlayerProfile.Get())
    {
        page->onAddCoinsRequestedEvent().Unsubscribe(m_ProfileAddCoins);
        page->onAddBucksRequestedEvent().Unsubscribe(m_ProfileAddBucks);
        page->onAchievementSelectedEvent().Unsubscribe(m_ProfileAchievement);
        page->onBackRequestedEvent().Unsubscribe(m_ProfileBack);
    }
}

void ksMenuProfileStates::On_PlayerProfile_AddCoinsRequested()
{
    GA::NewDesignEventMain({"USERPROFILE", "CoinsShortcut"});
    menu().PushUnique(State::StoreCoins);
}

void ksMenuProfileStates::On_PlayerProfile_AddBucksRequested()
{
    GA::NewDesignEventMain({"USERPROFILE", "BucksShortcut"});
    menu().PushUnique(State::StoreBucks);
}

void ksMenuProfileStates::On_PlayerProfile_AchievementSelected()
{
    GA::NewDesignEventMain({"USERPROFILE", "Achievements"});
    menu().Push(State::Achievements);
}

void ksMenuProfileStates::On_PlayerProfile_BackRequested() { menu().Back(); }

// ---------------------------------------------------------------------------------------
// Achievements
// ---------------------------------------------------------------------------------------

void ksMenuProfileStates::Achievements_Enter()
{
    menu().ShowScreen({menu().m_Pnl_Achievements.panel()}, false, true, false);
    if (ksPnlAchievements* page = menu().m_Pnl_Achievements.Get())
    {
        m_AchievementsClaim = page->onClaimAchievementRequested.Subscribe([this](const std::string& i_Id) { On_Achievements_ClaimRequested(i_Id); });
        m_AchievementsBack = page->onBackRequestedEvent.Subscribe([this] { On_Achievements_BackRequested(); });
        m_AchievementsShow = page->onShowAchievementsRequestedEvent.Subscribe([this] { On_Achievements_ShowAchievementsRequested(); });
    }
    // The options page subscribes to the same currency panel. Without the matching Unsubscribe in
    // Achievements_Exit, one press there could also run the handlers of this page.
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
    {
        m_CurrencyAddCoins = currency->onAddCoinsRequestedEvent.Subscribe([this] { On_Achievements_AddCoinsRequested(); });
        m_CurrencyAddBucks = currency->onAddBucksRequestedEvent.Subscribe([this] { On_Achievements_AddBucksRequested(); });
    }
}

void ksMenuProfileStates::Achievements_Exit()
{
    if (ksPnlAchievements* page = menu().m_Pnl_Achievements.Get())
    {
        page->onClaimAchievementRequested.Unsubscribe(m_AchievementsClaim);
        page->onBackRequestedEvent.Unsubscribe(m_AchievementsBack);
        page->onShowAchievementsRequestedEvent.Unsubscribe(m_AchievementsShow);
    }
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
    {
        currency->onAddCoinsRequestedEvent.Unsubscribe(m_CurrencyAddCoins);
        currency->onAddBucksRequestedEvent.Unsubscribe(m_CurrencyAddBucks);
    }
}

void ksMenuProfileStates::On_Achievements_BackRequested() { menu().Back(); }

void ksMenuProfileStates::On_Achievements_ShowAchievementsRequested()
{
    if (MGSAchievementModule* module = MobileGameServices::GetModuleMain<MGSAchievementModule>())
        module->ShowAchievementUI();
}

void ksMenuProfileStates::On_Achievements_AddCoinsRequested() { menu().Push(State::StoreCoins); }

void ksMenuProfileStates::On_Achievements_AddBucksRequested() { menu().Push(State::StoreBucks); }

void ksMenuProfileStates::On_Achievements_ClaimRequested(const std::string& i_AchievementId)
{
    // Both records are used once the answer arrives: the player record takes the Collected state
    // and the catalogue record supplies the store id. Checking before the loading screen opens
    // means that this return has nothing to close.
    if (!AchievementUtils::GetTDAchievement(i_AchievementId) || !AchievementUtils::GetPDAchievement(i_AchievementId))
        return;
    menu().OpenLoading("");
    // The answer may come after the menu is gone: the reward is booked all the same, the
    // screen's part only while the menu lives.
    WeakRef<ksMainMenuFSM> owner = &menu();
    // Copied because the callbacks run after this call has returned, when the referenced string
    // may no longer exist.
    const std::string id = i_AchievementId;
    ksPlayFabManager::ExecuteCloudScriptMain(
        s_CollectAchievementFunction, nlohmann::json{{"achievementId", id}},
        [owner, id](const nlohmann::json& i_Answer) {
            ksMainMenuFSM* menu = owner.Get();
            // Looked up when the answer arrives instead of capturing this, so both pointers may be
            // null from here on.
            ksMenuProfileStates* self = menu ? menu->GetStates<ksMenuProfileStates>() : nullptr;
            std::optional<ksCollectAchievementResult> result = ksCollectAchievementResult::Build(&i_Answer);
            // An answer that cannot be read is handled as a failure without an error, and nothing
            // is booked.
            if (!result)
            {
                if (self)
                    self->OnClaimFailed(id, nullptr);
                return;
            }
            OnClaimAnswered(menu, id, *result);
        },
        [owner, id](const BackendError* i_Error) {
            // A failed request has no reward to book, so without a menu there is nothing left to
            // do.
            ksMainMenuFSM* menu = owner.Get();
            if (ksMenuProfileStates* self = menu ? menu->GetStates<ksMenuProfileStates>() : nullptr)
                self->OnClaimFailed(id, i_Error);
        },
        "");
}

// "OK" books the reward and "FAIL" reports a mismatch; any other code, or none, only closes the
// loading screen. io_Menu may be null, so each use of it is guarded, while the booking is not tied
// to it.
void ksMenuProfileStates::OnClaimAnswered(ksMainMenuFSM* io_Menu, const std::string& i_RequestedId, const ksCollectAchievementResult& i_Result)
{
    if (io_Menu)
        io_Menu->CloseLoading();
    const std::string code = i_Result.code().value_or("");
    if (code == "OK")
    {
        // The booking follows the id in the answer, whereas the store unlock and the mismatch
        // report use the id that was requested.
        const std::string answeredId = i_Result.achievementId().value_or("");
        const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
        // Without loaded statistics the event reports level 1.
        GA::NewDesignEventMain({"USERPROFILE", "AchievementRedeem", answeredId, std::to_string(statistics ? statistics->level() : 1)});
        if (ksPDAchievement* achievement = AchievementUtils::GetPDAchievement(answeredId))
            achievement->SetState(AchievementState::Collected);
        // The amounts come from the answer, not from the local catalogue. They are added even if
        // no player record was found for the answered id.
        ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_CoinsCode, i_Result.coins(), s_ItemType_Achievements, answeredId);
        ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_BucksCode, i_Result.bucks(), s_ItemType_Achievements, answeredId);
        // Refreshed only after the state and the balances have changed, so the page is not redrawn
        // from the values before the claim.
        if (ksPnlAchievements* page = io_Menu ? io_Menu->m_Pnl_Achievements.Get() : nullptr)
            page->Refresh();
        // Comes last and depends on a connection, a module and a catalogue record; if one is
        // missing the unlock is skipped and the reward stays booked.
        if (MobileGameServices::isConnectedMain())
            if (MGSAchievementModule* module = MobileGameServices::GetModuleMain<MGSAchievementModule>())
                if (const ksTDAchievement* record = AchievementUtils::GetTDAchievement(i_RequestedId))
                    module->UnlockAchievement(record->playStoreId());
    }
    else if (code == "FAIL")
    {
        // The back end refused a claim the client had let through, so the event records the two as
        // out of step. No state or balance changes.
        GA::NewDesignEventMain({"NEWERROR", "DesyncFromServer", "Achievement", i_RequestedId});
        if (io_Menu)
            io_Menu->DataErrorDialog({});
    }
}

void ksMenuProfileStates::OnClaimFailed(const std::string& i_RequestedId, const BackendError* i_Error)
{
    // The loading screen opened by the claim is closed here, since this path does not pass through
    // OnClaimAnswered.
    menu().CloseLoading();
    WeakRef<ksMainMenuFSM> owner = &menu();
    // i_Error is null when the answer could not be read. The callback repeats the claim from the
    // start with the same id, including the record check and the loading screen, and does nothing
    // once the menu is gone.
    menu().CloudFailureDialog(i_Error, {}, [owner, i_RequestedId] {
        if (ksMainMenuFSM* menu = owner.Get())
            if (ksMenuProfileStates* self = menu->GetStates<ksMenuProfileStates>())
                self->On_Achievements_ClaimRequested(i_RequestedId);
    });
}
