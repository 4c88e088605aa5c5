/*
 * Runs the menu's store states: the shop, the purchase of a crate, the coin store and the bucks
 * store. Each Enter shows its panels and subscribes to their events, and the matching Exit undoes
 * the subscriptions. A crate request is checked against the local balances, then sent to the back
 * end; CrateReward_Routine books the charge, applies the outcome and shows it before the shop
 * returns. A coin purchase stays in its own state behind the loading panel. The shop and both
 * stores share the currency tokens and m_CurrencyBound, so one state's Exit must run before the
 * next one's Enter.
 */
#include "game/menu/store/ksMenuStoreStates.h"

#include "engine/core/Log.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/results/ksBuyStoreCoinsEntryResult.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/rules/CrateUtils.h"
#include "game/gamedata/rules/StoreUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/store/ksMenuCrateRewards.h"
#include "game/menu/store/ksMenuSceneryAnnouncements.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksPnlStoreBucks.h"
#include "game/screens/store/ksPnlStoreCoins.h"
#include "platform/backend/BackendError.h"

#include <memory>

KS_MAIN_MENU_STATES_DEFINE(ksMenuStoreStates)

using Kestrune::Currency;
using State = ksMainMenuFSMState;

namespace
{
// These two types go with each balance change booked below, telling crate spending from coin store
// trades.
const std::string s_ItemType_Crate = "Crate";
const std::string s_ItemType_MoneyShop = "MoneyShop";

// The arguments are localization keys, not display text, since both localize flags are switched
// on.
ksDialogConfig Localised(const std::string& i_Title, const std::string& i_Message)
{
    ksDialogConfig config(i_Title, i_Message);
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    return config;
}

// Title and message of a refused crate purchase, by the answer's code.
struct CrateRefusal
{
    const char* title;
    const char* message;
};
// A code without its own case, such as 500, gets the general no-crate text. The returned pointers
// refer to string literals, so they stay valid after the call.
CrateRefusal RefusalOf(int i_Code)
{
    switch (i_Code)
    {
    case 400:
        return {"lbl_ho_tutto", "lbl_ho_tutto_400"};
    case 404:
        return {"lbl_crate_error_404_title", "lbl_crate_error_404_message"};
    case 405:
        return {"lbl_crate_error_405_title", "lbl_crate_error_405_message"};
    default:
        return {"lbl_no_crate", "lbl_no_crate_in_this_moment"};
    }
}
}

// Back end and dialog callbacks can fire after the menu has gone, so they hold this function
// instead of a plain pointer. It goes through the weak reference at the time of the call and gives
// null once the menu is dead; callers must test the result each time.
std::function<ksMenuStoreStates*()> ksMenuStoreStates::Self() const
{
    WeakRef<ksMainMenuFSM> menuRef = &menu();
    return [menuRef]() -> ksMenuStoreStates* {
        ksMainMenuFSM* m = menuRef.Get();
        return m ? m->GetStates<ksMenuStoreStates>() : nullptr;
    };
}

// Starts the refresh and returns at once, so the balances are not yet up to date when the caller
// goes on. A failure only leaves a warning in the log.
void ksMenuStoreStates::ReloadBalances()
{
    ksPlayFabEconomy::RefreshInventoryMain([] {}, [](const BackendError*) { Log::Warning("[ksMenuStoreStates] the balances could not be reloaded"); });
}

// ---------------------------------------------------------------------------------------
// Shop

void ksMenuStoreStates::Shop_Enter()
{
    ksMainMenuFSM& m = menu();
    GA::NewDesignEventMain({"CRATES", "View"});
    m.SwitchPanels(UIGroup::Group_1, m.m_Pnl_Shop.panel());
    m.SwitchPanels(UIGroup::Group_2, m.m_Pnl_PlayerInfo.panel());
    m.SwitchPanels(UIGroup::Group_3, m.m_Pnl_Currency.panel());
    m.ClearGroup(UIGroup::Group_4);
    if (ksPnlShop* shop = m.m_Pnl_Shop.Get())
    {
        m_ShopPurchase = shop->onCratePurchaseRequestedEvent().Connect(this, &ksMenuStoreStates::On_Shop_CratePurchaseRequested);
        m_ShopBack = shop->onBackRequested().Connect(this, &ksMenuStoreStates::On_Shop_BackRequested);
    }
    if (ksPnlPlayerInfo* card = m.m_Pnl_PlayerInfo.Get())
    {
        // This subscription is kept as a token rather than a connection object, so it has to be
        // removed by hand. The flag tells Shop_Exit that the token is in use.
        m_PlayerProfileToken = card->onPlayerProfileSelectedEvent().Subscribe([this] { On_Shop_PlayerProfileSelected(); });
        m_PlayerProfileBound = true;
    }
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
    {
        m_AddCoinsToken = currency->SubscribeAddCoinsRequested([this] { On_Shop_AddCoinsRequested(); });
        m_AddBucksToken = currency->SubscribeAddBucksRequested([this] { On_Shop_AddBucksRequested(); });
        m_CurrencyBound = true;
    }
}

void ksMenuStoreStates::Shop_Exit()
{
    ksMainMenuFSM& m = menu();
    m_ShopPurchase.Disconnect();
    m_ShopBack.Disconnect();
    // Both the panel and the flag are needed: without the flag the token may be stale from an
    // earlier visit. The flag is cleared below even when the panel has gone.
    if (ksPnlPlayerInfo* card = m.m_Pnl_PlayerInfo.Get(); card && m_PlayerProfileBound)
        card->onPlayerProfileSelectedEvent().Unsubscribe(m_PlayerProfileToken);
    m_PlayerProfileBound = false;
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get(); currency && m_CurrencyBound)
    {
        currency->UnsubscribeAddCoinsRequested(m_AddCoinsToken);
        currency->UnsubscribeAddBucksRequested(m_AddBucksToken);
    }
    m_CurrencyBound = false;
}

void ksMenuStoreStates::On_Shop_BackRequested() { menu().Back(); }
void ksMenuStoreStates::On_Shop_PlayerProfileSelected() { menu().Push(State::PlayerProfile); }
void ksMenuStoreStates::On_Shop_AddCoinsRequested() { menu().Push(State::StoreCoins); }
void ksMenuStoreStates::On_Shop_AddBucksRequested() { menu().Push(State::StoreBucks); }

void ksMenuStoreStates::On_Shop_CratePurchaseRequested(const std::string& i_CrateId)
{
    const ksTDCrate* crate = Kestrune::CrateUtils::GetTDCrate(i_CrateId);
    if (!crate)
    {
        Log::Warning("[ksMenuStoreStates] no crate \"" + i_CrateId + "\" in the catalogue");
        return;
    }
    // A crate can carry both prices and both must be payable. With 5 bucks and 100 coins against a
    // price of 10 bucks and 500 coins, both checks fail and the dialog asks for bucks; coins are
    // named only when the bucks suffice.
    const bool bucks = ksPlayFabEconomy::CanSpendMain(Currency::s_BucksCode, crate->bucks());
    const bool coins = ksPlayFabEconomy::CanSpendMain(Currency::s_CoinsCode, crate->coins());
    if (bucks && coins)
    {
        // Set before the state changes, because PurchasingCrate_Enter starts the purchase from
        // this field.
        m_PurchasingCrateId = i_CrateId;
        menu().ChangeTo(State::PurchasingCrate);
        return;
    }
    MissingCurrencyDialog(!bucks, true);
}

// The dialog of a price the player cannot pay: its buy entry leads to the store of the
// currency that is short, pushed from the shop, changed to from the coin store.
void ksMenuStoreStates::MissingCurrencyDialog(bool i_Bucks, bool i_Push)
{
    const std::string popup = i_Bucks ? "BuyBucks" : "BuyCoins";
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", popup, "View"});
    ksDialogConfig config = Localised("lbl_allert_title", i_Bucks ? "btn_NoCur2" : "btn_NoCur1");
    // The dialog's callbacks hold the menu weakly. If it has gone, the buy entry still sends its
    // Confirm event and then does nothing more.
    WeakRef<ksMainMenuFSM> menuRef = &menu();
    config.SetCloseCallback([menuRef] {
        if (ksMainMenuFSM* m = menuRef.Get())
            m->CloseDialog();
    });
    // popup and the two flags are captured by value, as this function has returned long before the
    // entry is pressed.
    config.AddEntry("btn_Buy", i_Bucks ? menu().m_BucksIcon : menu().m_CoinsIcon, [menuRef, popup, i_Bucks, i_Push] {
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", popup, "Confirm"});
        ksMainMenuFSM* m = menuRef.Get();
        if (!m)
            return;
        m->CloseDialog();
        const State store = i_Bucks ? State::StoreBucks : State::StoreCoins;
        if (i_Push)
            m->Push(store);
        else
            m->ChangeTo(store);
    });
    menu().OpenDialog(config);
}

// ---------------------------------------------------------------------------------------
// Purchasing a crate

void ksMenuStoreStates::PurchasingCrate_Enter()
{
    ksMainMenuFSM& m = menu();
    m.ClearAllGroups();
    // Connected before the purchase starts, so the handlers are in place when CrateReward_Routine
    // shows this panel and waits for the player's choice.
    if (ksPnlCrateResult* result = m.m_Pnl_CrateResult.Get())
    {
        m_CrateResultProceed = result->onProceedEvent().Connect(this, &ksMenuStoreStates::On_CrateResult_ProceedSelected);
        m_CrateResultEquip = result->onEquipSelectedEvent().Connect(this, &ksMenuStoreStates::On_CrateResult_EquipSelected);
    }
    PurchaseCrate();
}

void ksMenuStoreStates::PurchasingCrate_Exit()
{
    // From here on a retry has no crate to ask for, so code that runs across this exit must keep
    // its own copy of the id.
    m_PurchasingCrateId.clear();
    m_CrateResultProceed.Disconnect();
    m_CrateResultEquip.Disconnect();
}

// Serves both the first attempt and the retry of the connection dialog. It therefore takes the
// crate from m_PurchasingCrateId and sets up the opening panel afresh each time, and it must run
// before PurchasingCrate_Exit clears that id.
void ksMenuStoreStates::PurchaseCrate()
{
    ksMainMenuFSM& m = menu();
    if (ksPnlOpeningCrate* opening = m.m_Pnl_OpeningCrate.Get())
        opening->SetCrate(m_PurchasingCrateId);
    m.ClearAllGroups();
    m.SwitchPanels(UIGroup::Group_1, m.m_Pnl_OpeningCrate.panel());
    // The answer may come after the menu has been destroyed; each callback then finds null and
    // drops it.
    const std::function<ksMenuStoreStates*()> self = Self();
    ksPlayFabManager::ExecuteCloudScriptMain(
        s_PurchaseCrateFunction, {{"crateId", m_PurchasingCrateId}},
        [self](const nlohmann::json& i_Result) {
            if (ksMenuStoreStates* states = self())
                states->On_PurchasingCrate_CloudScriptCompleted(i_Result);
        },
        [self](const BackendError* i_Error) {
            if (ksMenuStoreStates* states = self())
                states->On_PurchasingCrate_CloudScriptFailed(i_Error);
        },
        "");
}

void ksMenuStoreStates::On_PurchasingCrate_CloudScriptCompleted(const nlohmann::json& i_Result)
{
    std::optional<ksCratePurchaseResult> result = ksCratePurchaseResult::Build(&i_Result);
    if (!result)
    {
        // An answer that cannot be read is treated as a failed call, with no error object to pass
        // on.
        On_PurchasingCrate_CloudScriptFailed(nullptr);
        return;
    }
    // The rest waits on dialogs and panels, so it runs as a routine. Its completion callback is
    // what leads back to the shop.
    StartRoutine(m_CrateRewardRoutine, CrateReward_Routine(std::move(result), [this] { On_CrateResult_Proceed(); }));
}

void ksMenuStoreStates::On_PurchasingCrate_CloudScriptFailed(const BackendError* i_Error)
{
    ksMainMenuFSM& m = menu();
    // A lost login gets its own dialog and returns here, so the retry below is not offered for it.
    if (ksMainMenuFSM::IsNotAuthenticated(i_Error))
    {
        m.NotAuthenticatedDialog();
        return;
    }
    // The dialog outlives the scene; its entries reach the states only while the menu lives.
    const std::function<ksMenuStoreStates*()> self = Self();
    // The first callback gives up and returns to the shop, the second sends the same crate
    // purchase again.
    m.ConnectionErrorDialog(
        [self] {
            if (ksMenuStoreStates* states = self())
                states->menu().ChangeTo(State::Shop);
        },
        [self] {
            if (ksMenuStoreStates* states = self())
                states->PurchaseCrate();
        });
}

void ksMenuStoreStates::On_CrateResult_Proceed() { menu().ChangeTo(State::Shop); }

// The result and the callback are taken by value, so they survive the suspensions. A refusal waits
// for its dialog and leaves early; a success books, applies, shows and announces, in that order.
// Each way out calls i_OnComplete except the 404 one, which restarts the session instead.
Coroutine ksMenuStoreStates::CrateReward_Routine(std::optional<ksCratePurchaseResult> i_Result, std::function<void()> i_OnComplete)
{
    ksMainMenuFSM& m = menu();
    if (!i_Result)
    {
        i_OnComplete();
        co_return;
    }
    // Copied before the first wait, because PurchasingCrate_Exit clears the field.
    const std::string shopCrateId = m_PurchasingCrateId;
    // An absent id and an empty one count alike: value_or turns the first into the second, and the
    // shop's id is used. Otherwise the answer's id goes into the bookkeeping and the analytics.
    const std::string crateId = i_Result->crateId().value_or("").empty() ? shopCrateId : *i_Result->crateId();
    const int code = i_Result->code();
    if (code != ksCratePurchaseResult::s_SuccessCode)
    {
        // Only these three codes send an error event; other refusals go straight to the general
        // dialog.
        if (code == 400)
            GA::NewDesignEventMain({"NEWERROR", "CrateError400", crateId});
        else if (code == 404)
            GA::NewDesignEventMain({"NEWERROR", "CrateError404"});
        else if (code == 405)
            GA::NewDesignEventMain({"NEWERROR", "CrateError405", crateId});
        const CrateRefusal refusal = RefusalOf(code);
        // Shared with the close callback, so the flag stays valid for whichever of the routine and
        // the dialog lasts longer.
        auto closed = std::make_shared<bool>(false);
        ksDialogConfig config = Localised(refusal.title, refusal.message);
        config.SetCloseCallback([closed] { *closed = true; });
        m.OpenDialog(config);
        {
            auto isClosed = [closed] { return *closed; };
            co_await WaitUntil(isClosed);
        }
        m.CloseDialog();
        if (code == 404)
        {
            // The back end no longer knows this player or crate: the session starts over from
            // the login, with every service reset, rather than the login scene on top of it.
            ksSessionManager::RestartMain();
            co_return;
        }
        if (code != 400 && code != 405)
            // The answer does not say whether the crate was charged: take the balances from
            // the service rather than trusting the local ones.
            ReloadBalances();
        i_OnComplete();
        co_return;
    }

    // The amounts the back end charged, not the catalogue's prices.
    ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_CoinsCode, i_Result->coins(), s_ItemType_Crate, crateId);
    // A crate can cost both currencies, so the two amounts are booked separately under the same
    // crate id.
    ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_BucksCode, i_Result->bucks(), s_ItemType_Crate, crateId);

    ksMenuCrateRewards::Outcome outcome;
    outcome.crateId = crateId;
    outcome.result = i_Result->result();
    // Ids the answer leaves out become empty strings; which of them matter depends on the result,
    // for example propertyId only for an upgrade.
    outcome.weaponId = i_Result->weaponId().value_or("");
    outcome.propertyId = i_Result->upgradedPropertyId().value_or("");
    for (int i = 0; i < i_Result->unlockedAchievementCount(); ++i)
        outcome.achievements.push_back(i_Result->GetUnlockedAchievement(i));
    // Read once before Apply, so that the events and the scenery check below use the same level
    // even if the outcome changes it.
    const int level = ksMenuCrateRewards::PlayerLevel();
    ksMenuCrateRewards::Apply(outcome, level);

    m.SwitchPanels(UIGroup::Group_1, m.m_Pnl_CrateResult.panel());
    m.SwitchPanels(UIGroup::Group_2, m.m_Pnl_Currency.panel());
    // The reward is already applied at this point. Without the panel only the display and the
    // offer to equip are skipped, and the announcements still follow.
    if (ksPnlCrateResult* result = m.m_Pnl_CrateResult.Get())
    {
        // The picture is the crate the shop sold.
        result->SetCrateIcon(shopCrateId);
        result->Show(outcome.result, outcome.weaponId, outcome.propertyId);
        result->PlayEffect();
        // Cleared before the wait, or a choice left over from an earlier crate would end it at
        // once.
        m_CrateResultEquipSelected = false;
        m_CrateResultProceedSelected = false;
        {
            auto chosen = [this] { return m_CrateResultEquipSelected || m_CrateResultProceedSelected; };
            co_await WaitUntil(chosen);
        }
        // Equip is tested on its own, so it takes effect even if proceed was chosen as well.
        if (m_CrateResultEquipSelected)
        {
            GA::NewDesignEventMain({"WEAPONS", "Select", outcome.weaponId});
            Kestrune::WeaponUtils::SetEquippedWeaponId(outcome.weaponId);
        }
        // The result and currency panels are taken down before the announcements begin.
        m.ClearGroup(UIGroup::Group_1);
        m.ClearGroup(UIGroup::Group_2);
    }

    // Collected after Apply, so a new weapon is already in the count. Upgrades, repairs and empty
    // crates give an empty list, and the routine moves straight on to its completion.
    co_await ksMenuSceneryAnnouncements::Announce(m, ksMenuCrateRewards::CollectUnlockedSceneries(outcome, level));
    i_OnComplete();
}

// ---------------------------------------------------------------------------------------
// Coin store

void ksMenuStoreStates::StoreCoins_Enter()
{
    ksMainMenuFSM& m = menu();
    GA::NewDesignEventMain({"MONEY", "TotalView"});
    GA::NewDesignEventMain({"MONEY", "BuyCoinsView"});
    m.SwitchPanels(UIGroup::Group_1, m.m_Pnl_StoreCoins.panel());
    m.ClearGroup(UIGroup::Group_2);
    m.SwitchPanels(UIGroup::Group_3, m.m_Pnl_Currency.panel());
    m.ClearGroup(UIGroup::Group_4);
    if (ksPnlStoreCoins* store = m.m_Pnl_StoreCoins.Get())
    {
        m_StoreCoinsPurchase = store->onPurchaseRequested().Connect(this, &ksMenuStoreStates::On_StoreCoins_PurchaseRequested);
        m_StoreCoinsFree = store->onFreeCoinsRequested().Connect(this, &ksMenuStoreStates::On_StoreCoins_FreeCoinsRequested);
        m_StoreCoinsBack = store->onBackRequested().Connect(this, &ksMenuStoreStates::On_StoreCoins_BackRequested);
    }
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
    {
        // Only the bucks request is subscribed, since the player is already in the coin store. It
        // reuses the shop's token and flag, which Shop_Exit must have released by now.
        m_AddBucksToken = currency->SubscribeAddBucksRequested([this] { On_StoreCoins_AddBucksRequested(); });
        m_CurrencyBound = true;
        // This alters a panel that other states show too, so StoreCoins_Exit has to bring both
        // buttons back.
        currency->ShowPlusButtons(true, false);
    }
}

void ksMenuStoreStates::StoreCoins_Exit()
{
    m_StoreCoinsPurchase.Disconnect();
    m_StoreCoinsFree.Disconnect();
    m_StoreCoinsBack.Disconnect();
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
    {
        // Only the unsubscribing depends on the flag; the buttons are restored whenever the panel
        // exists.
        if (m_CurrencyBound)
            currency->UnsubscribeAddBucksRequested(m_AddBucksToken);
        currency->ShowPlusButtons(true, true);
    }
    m_CurrencyBound = false;
}

void ksMenuStoreStates::On_StoreCoins_BackRequested() { menu().Back(); }
// Uses ChangeTo where the shop uses Push, in line with the false passed to MissingCurrencyDialog
// below.
void ksMenuStoreStates::On_StoreCoins_AddBucksRequested() { menu().ChangeTo(State::StoreBucks); }

void ksMenuStoreStates::On_StoreCoins_FreeCoinsRequested()
{
    GA::NewDesignEventMain({"MONEY", "BuyCoins", "Choose", "COINS_000", std::to_string(ksMenuCrateRewards::PlayerLevel())});
}

void ksMenuStoreStates::On_StoreCoins_PurchaseRequested(const std::string& i_EntryId)
{
    const ksTDCreditShopEntry* entry = Kestrune::StoreUtils::GetTDCreditShopEntry(i_EntryId);
    // An unknown entry, or one that does not sell coins, is ignored without a message.
    if (!entry || entry->currencyType() != Kestrune::CurrencyType::Coins)
        return;
    // Coins are paid for in bucks: at a price of 20 with 15 bucks held, no call is made and the
    // dialog offers the bucks store.
    if (!ksPlayFabEconomy::CanSpendMain(Currency::s_BucksCode, entry->priceValue()))
    {
        MissingCurrencyDialog(true, false);
        return;
    }
    const std::function<ksMenuStoreStates*()> self = Self();
    // Copied for the callbacks, because the caller's string may be gone when the answer arrives.
    const std::string entryId = i_EntryId;
    ksPlayFabManager::ExecuteCloudScriptMain(
        s_BuyStoreCoinsEntryFunction, {{"entryId", entryId}},
        [self, entryId](const nlohmann::json& i_Result) { OnStoreCoinsAnswer(self, entryId, i_Result); },
        [self, entryId](const BackendError* i_Error) { OnStoreCoinsFailed(self, entryId, i_Error); }, "");
    // Both answer handlers close this again, provided the menu still exists.
    menu().OpenLoading("");
}

// The answer books the balances even when the store has been left since.
void ksMenuStoreStates::OnStoreCoinsAnswer(std::function<ksMenuStoreStates*()> i_Self, const std::string& i_EntryId, const nlohmann::json& i_Result)
{
    const std::optional<ksBuyStoreCoinsEntryResult> result = ksBuyStoreCoinsEntryResult::Build(&i_Result);
    if (!result)
    {
        // Handed on before the loading panel is closed, as OnStoreCoinsFailed closes it itself.
        OnStoreCoinsFailed(std::move(i_Self), i_EntryId, nullptr);
        return;
    }
    // Null once the menu has gone. Only the loading panel and the dialog need it; the bookkeeping
    // below runs either way.
    ksMenuStoreStates* states = i_Self();
    if (states)
        states->menu().CloseLoading();
    const std::string code = result->code().value_or("");
    // Falls back to the requested entry when the answer names none or an empty one.
    const std::string entryId = result->entryId().value_or("").empty() ? i_EntryId : *result->entryId();
    if (code == "OK")
    {
        // The coins received travel as the event's value, apart from its name.
        GA::NewDesignEventMain(GA::BuildDesignEventMain({"MONEY", "BuyCoins", "Buy", entryId, std::to_string(ksMenuCrateRewards::PlayerLevel())}),
                               static_cast<float>(result->coins()));
        // Both amounts come from the answer, not from the catalogue entry: 1000 coins for 10 bucks
        // adds 1000 to one balance and takes 10 from the other.
        ksPlayFabEconomy::AddCurrencyMain(Currency::s_CoinsCode, result->coins(), s_ItemType_MoneyShop, entryId);
        ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_BucksCode, result->bucks(), s_ItemType_MoneyShop, entryId);
        return;
    }
    // The local balances stay untouched here, and the event is sent even when there is no menu
    // left to show the dialog.
    if (code == "ERROR")
    {
        GA::NewDesignEventMain({"NEWERROR", "DesyncFromServer", "StoreCoins"});
        if (states)
            states->menu().DataErrorDialog({});
        return;
    }
    // The answer does not say what was charged: take the balances from the service.
    ReloadBalances();
}

void ksMenuStoreStates::OnStoreCoinsFailed(std::function<ksMenuStoreStates*()> i_Self, const std::string& i_EntryId, const BackendError* i_Error)
{
    ksMenuStoreStates* states = i_Self();
    // With the menu gone there is no loading panel to close and no place for a dialog, so the
    // failure is dropped.
    if (!states)
        return;
    ksMainMenuFSM& m = states->menu();
    m.CloseLoading();
    // A retry goes through the whole request again, including the price check, so a balance that
    // has since fallen short leads to the currency dialog instead of a call.
    m.CloudFailureDialog(i_Error, {}, [i_Self, i_EntryId] {
        if (ksMenuStoreStates* again = i_Self())
            again->On_StoreCoins_PurchaseRequested(i_EntryId);
    });
}

// ---------------------------------------------------------------------------------------
// Bucks store

void ksMenuStoreStates::StoreBucks_Enter()
{
    ksMainMenuFSM& m = menu();
    GA::NewDesignEventMain({"MONEY", "TotalView"});
    GA::NewDesignEventMain({"MONEY", "BuyBucksView"});
    m.SwitchPanels(UIGroup::Group_1, m.m_Pnl_StoreBucks.panel());
    m.ClearGroup(UIGroup::Group_2);
    m.SwitchPanels(UIGroup::Group_3, m.m_Pnl_Currency.panel());
    m.ClearGroup(UIGroup::Group_4);
    if (ksPnlStoreBucks* store = m.m_Pnl_StoreBucks.Get())
    {
        m_StoreBucksFree = store->onFreeBucksRequested().Connect(this, &ksMenuStoreStates::On_StoreBucks_FreeBucksRequested);
        m_StoreBucksBack = store->onBackRequested().Connect(this, &ksMenuStoreStates::On_StoreBucks_BackRequested);
    }
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
    {
        // The reverse of the coin store: here the coins request is subscribed and its token kept.
        // m_CurrencyBound does not say which token is in use, so each Exit must release the ones
        // its own Enter took.
        m_AddCoinsToken = currency->SubscribeAddCoinsRequested([this] { On_StoreBucks_AddCoinsRequested(); });
        m_CurrencyBound = true;
        currency->ShowPlusButtons(false, true);
    }
}

void ksMenuStoreStates::StoreBucks_Exit()
{
    m_StoreBucksFree.Disconnect();
    m_StoreBucksBack.Disconnect();
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
    {
        if (m_CurrencyBound)
            currency->UnsubscribeAddCoinsRequested(m_AddCoinsToken);
        // Undoes the setting made on entry, so the next state to show the currency panel finds
        // both buttons.
        currency->ShowPlusButtons(true, true);
    }
    m_CurrencyBound = false;
}

void ksMenuStoreStates::On_StoreBucks_BackRequested() { menu().Back(); }
void ksMenuStoreStates::On_StoreBucks_AddCoinsRequested() { menu().ChangeTo(State::StoreCoins); }

void ksMenuStoreStates::On_StoreBucks_FreeBucksRequested()
{
    GA::NewDesignEventMain({"MONEY", "BuyBucks", "Choose", "BUCKS_000", std::to_string(ksMenuCrateRewards::PlayerLevel())});
}
