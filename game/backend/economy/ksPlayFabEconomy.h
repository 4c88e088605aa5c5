#pragma once
#include "game/core/runtime/Singleton.h"
#include "platform/backend/BackendError.h"

#include <cstdint>
#include <functional>
#include <string>

// Mirrors in the local balances a currency change that a cloud function has made on the
// back end, reports it to analytics, and answers whether the player can afford a price.
class ksPlayFabEconomy : public Singleton<ksPlayFabEconomy>
{
public:
    using DoneCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;

    bool initialized() const { return m_Initialized; }
    void Initialize() { m_Initialized = true; }
    void RefreshInventory(DoneCallback i_OnSuccess, FailureCallback i_OnFail);
    bool CanSpend(const std::string& i_CurrencyCode, int32_t i_Amount) const;
    // A positive amount is a credit (Source), a negative one a debit (Sink).
    void AddCurrency(const std::string& i_CurrencyCode, int32_t i_Amount, const std::string& i_ItemType, const std::string& i_ItemId);
    // A positive amount is a debit (Sink), a negative one a credit (Source).
    void SubtractCurrency(const std::string& i_CurrencyCode, int32_t i_Amount, const std::string& i_ItemType, const std::string& i_ItemId);

    KS_TWIN(initialized)
    KS_TWIN(Initialize)
    KS_TWIN(CanSpend)
    KS_TWIN(AddCurrency)
    KS_TWIN(SubtractCurrency)
    static void RefreshInventoryMain(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (ksPlayFabEconomy* self = Instance())
            self->RefreshInventory(std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }

private:
    void Mirror(bool i_Add, const std::string& i_CurrencyCode, int32_t i_Amount, const std::string& i_ItemType, const std::string& i_ItemId);

    bool m_Initialized = false;
};
