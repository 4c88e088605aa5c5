#pragma once
#include "engine/core/Event.h"
#include "game/backend/results/ksCratePurchaseResult.h"
#include "game/menu/fsm/ksMainMenuStates.h"

#include <functional>
#include <optional>
#include <string>

struct BackendError;

// The crate shop, the purchase of a crate, the coin store and the bucks store. The back end
// alone draws a crate's content and moves the balances; these states ask it, mirror its
// answer in the local data and show it.
class ksMenuStoreStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuStoreStates, Shop_Enter, Shop_Update, Shop_Exit, PurchasingCrate_Enter, PurchasingCrate_Update,
                           PurchasingCrate_Exit, StoreCoins_Enter, StoreCoins_Update, StoreCoins_Exit, StoreBucks_Enter, StoreBucks_Update,
                           StoreBucks_Exit)

public:
    using ksMainMenuStates::ksMainMenuStates;

    static inline const std::string s_PurchaseCrateFunction = "PurchaseCrate";
    static inline const std::string s_BuyStoreCoinsEntryFunction = "BuyStoreCoinsEntry";

    std::string m_PurchasingCrateId;
    bool m_CrateResultEquipSelected = false;
    bool m_CrateResultProceedSelected = false;

    // Shop.
    void On_Shop_BackRequested();
    void On_Shop_PlayerProfileSelected();
    void On_Shop_AddCoinsRequested();
    void On_Shop_AddBucksRequested();
    // Buys the crate when both balances cover its prices, else offers the store of the
    // currency that is short (bucks first).
    void On_Shop_CratePurchaseRequested(const std::string& i_CrateId);

    // Purchase.
    void On_CrateResult_EquipSelected() { m_CrateResultEquipSelected = true; }
    void On_CrateResult_ProceedSelected() { m_CrateResultProceedSelected = true; }
    void PurchaseCrate();
    void On_PurchasingCrate_CloudScriptCompleted(const nlohmann::json& i_Result);
    void On_PurchasingCrate_CloudScriptFailed(const BackendError* i_Error);
    Coroutine CrateReward_Routine(std::optional<ksCratePurchaseResult> i_Result, std::function<void()> i_OnComplete);
    void On_CrateResult_Proceed();

    // Stores.
    void On_StoreCoins_BackRequested();
    void On_StoreCoins_AddBucksRequested();
    void On_StoreCoins_FreeCoinsRequested();
    // Sends the purchase when the bucks cover the pack's price, else offers the bucks store;
    // an unknown entry, or one that does not sell coins, is ignored.
    void On_StoreCoins_PurchaseRequested(const std::string& i_EntryId);
    void On_StoreBucks_BackRequested();
    void On_StoreBucks_AddCoinsRequested();
    void On_StoreBucks_FreeBucksRequested();

private:
    void Shop_Enter();
    void Shop_Update() {}
    void Shop_Exit();
    void PurchasingCrate_Enter();
    void PurchasingCrate_Update() {}
    void PurchasingCrate_Exit();
    void StoreCoins_Enter();
    void StoreCoins_Update() {}
    void StoreCoins_Exit();
    void StoreBucks_Enter();
    void StoreBucks_Update() {}
    void StoreBucks_Exit();

    // The menu's own store group, for answers that may come after the menu is gone.
    std::function<ksMenuStoreStates*()> Self() const;
    void MissingCurrencyDialog(bool i_Bucks, bool i_Push);
    // A cloud function's answer after which a charge may have happened but the client does
    // not know what it was: the balances come again from the service.
    static void ReloadBalances();
    static void OnStoreCoinsAnswer(std::function<ksMenuStoreStates*()> i_Self, const std::string& i_EntryId, const nlohmann::json& i_Result);
    static void OnStoreCoinsFailed(std::function<ksMenuStoreStates*()> i_Self, const std::string& i_EntryId, const BackendError* i_Error);

    CoroutineHandle m_CrateRewardRoutine;
    ScopedConnection m_ShopPurchase;
    ScopedConnection m_ShopBack;
    EventToken m_PlayerProfileToken;
    bool m_PlayerProfileBound = false;
    EventToken m_AddCoinsToken;
    EventToken m_AddBucksToken;
    bool m_CurrencyBound = false;
    ScopedConnection m_CrateResultProceed;
    ScopedConnection m_CrateResultEquip;
    ScopedConnection m_StoreCoinsPurchase;
    ScopedConnection m_StoreCoinsFree;
    ScopedConnection m_StoreCoinsBack;
    ScopedConnection m_StoreBucksFree;
    ScopedConnection m_StoreBucksBack;
};
