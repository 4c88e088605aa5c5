#pragma once
#include "game/backend/PlayFabInventory.h"
#include "game/core/Singleton.h"
#include "platform/backend/BackendError.h"

#include <functional>
#include <memory>
#include <string>

// The local model of the player's economy on the back end: virtual-currency balances, never
// below 0, and inventory items. Every balance change raises onCurrencyChangedEvent.
class PlayFabEconomy : public Singleton<PlayFabEconomy>
{
public:
    using DoneCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;
    using CurrencyHandler = std::function<void(const std::string& i_CurrencyCode, int32_t i_PrevAmount, int32_t i_CurrentAmount)>;

    // The error a refused local request reports (no service call was made).
    static constexpr int kInvalidParamsCode = 1000;

    bool initialized() const { return m_Initialized; }
    void Initialize();

    int inventoryVirtualCurrencyCount() const { return m_Inventory ? m_Inventory->virtualCurrencyCount() : 0; }
    bool HasCurrency(const std::string& i_Code) const { return m_Inventory && m_Inventory->HasCurrency(i_Code); }
    bool CanSpend(const std::string& i_Code, int32_t i_Value) const { return m_Inventory && m_Inventory->CanSpend(i_Code, i_Value); }
    int32_t GetCurrency(const std::string& i_Code) const { return m_Inventory ? m_Inventory->GetCurrency(i_Code) : 0; }
    bool TryGetCurrency(const std::string& i_Code, int32_t& o_Balance) const;
    void SetLocalCurrency(const std::string& i_Code, int32_t i_Value);
    void ChangeLocalCurrency(const std::string& i_Code, int32_t i_Delta);
    // Handlers given before initialisation are dropped; the token removes a lambda again.
    EventToken SubscribeCurrencyChanged(CurrencyHandler i_Handler);
    void UnsubscribeCurrencyChanged(EventToken i_Token);
    // The inventory itself; nothing before initialisation.
    PlayFabInventory* inventory() const { return m_Inventory.get(); }

    // Mirror a change the back end has already made; an absent code starts from 0.
    void ForcedAddCurrency(const std::string& i_Code, int32_t i_Amount);
    void ForcedSubtractCurrency(const std::string& i_Code, int32_t i_Amount);
    // Changes made on the service; the local balance takes the answer's balance. A negative
    // amount is refused with an InvalidParams error and nothing is sent.
    void AddCurrency(const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail);
    void SubtractCurrency(const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail);
    // Reloads balances (one event per code, each from 0) and items from the service.
    void RefreshInventory(DoneCallback i_OnSuccess, FailureCallback i_OnFail);

    KS_TWIN(initialized)
    KS_TWIN(Initialize)
    KS_TWIN(inventoryVirtualCurrencyCount)
    KS_TWIN(HasCurrency)
    KS_TWIN(CanSpend)
    KS_TWIN(GetCurrency)
    KS_TWIN(SetLocalCurrency)
    KS_TWIN(ChangeLocalCurrency)
    KS_TWIN(ForcedAddCurrency)
    KS_TWIN(ForcedSubtractCurrency)
    KS_TWIN(SubscribeCurrencyChanged)
    KS_TWIN(UnsubscribeCurrencyChanged)
    static bool TryGetCurrencyMain(const std::string& i_Code, int32_t& o_Balance)
    {
        if (PlayFabEconomy* self = Instance())
            return self->TryGetCurrency(i_Code, o_Balance);
        o_Balance = 0;
        return false;
    }
    static void AddCurrencyMain(const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->AddCurrency(i_Code, i_Amount, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void SubtractCurrencyMain(const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->SubtractCurrency(i_Code, i_Amount, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    // Without the service neither callback runs.
    static void RefreshInventoryMain(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->RefreshInventory(std::move(i_OnSuccess), std::move(i_OnFail));
    }

private:
    void ChangeOnService(bool i_Add, const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail);

    bool m_Initialized = false;
    std::unique_ptr<PlayFabInventory> m_Inventory;
};
