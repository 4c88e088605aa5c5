/*
 * Answers balance queries from an inventory that Initialize creates, and brings service answers
 * into it. Until then reads give 0 or false, local changes are ignored, and service calls report
 * through their failure callback. A change made on the service stores the balance found in the
 * answer, not a sum worked out here, while a refresh rebuilds the whole inventory. Answer handlers
 * hold a weak reference to the economy, so a late answer still reaches the caller's callback when
 * there is no economy left to update.
 */
#include "game/backend/PlayFabEconomy.h"

#include "game/backend/PlayFabManager.h"

#include <limits>

using nlohmann::json;

namespace
{
// Narrows to the nearest 32-bit value: 3000000000 becomes 2147483647, where a plain cast would
// turn it negative.
int32_t ClampToInt32(int64_t i_Value)
{
    if (i_Value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (i_Value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(i_Value);
}

// A balance of an answer; nothing when it is not an integer.
std::optional<int32_t> ReadBalance(const json& i_Value)
{
    // A number written with a fraction, even 5.0, is a float to the JSON library and gives
    // nothing.
    if (!i_Value.is_number_integer())
        return std::nullopt;
    // The parser stores non-negative integers as unsigned, so ordinary balances take the first
    // branch. The cap at INT64_MAX keeps the signed cast from turning a huge value negative before
    // the clamp.
    return ClampToInt32(i_Value.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(i_Value.get<uint64_t>(), INT64_MAX))
                                                     : i_Value.get<int64_t>());
}

BackendError MalformedAnswer(std::string i_Message)
{
    BackendError error;
    error.code = BackendError::kMalformedAnswer;
    error.errorName = "MalformedAnswer";
    error.message = std::move(i_Message);
    return error;
}
}

void PlayFabEconomy::Initialize()
{
    // A repeated call keeps the existing inventory, with its balances and its subscribed handlers.
    if (m_Initialized)
        return;
    m_Inventory = std::make_unique<PlayFabInventory>();
    m_Initialized = true;
}

bool PlayFabEconomy::TryGetCurrency(const std::string& i_Code, int32_t& o_Balance) const
{
    // Set first because the inventory call is skipped when there is no inventory, and the caller
    // must still get a defined value.
    o_Balance = 0;
    return m_Inventory && m_Inventory->TryGetCurrency(i_Code, o_Balance);
}

void PlayFabEconomy::SetLocalCurrency(const std::string& i_Code, int32_t i_Value)
{
    if (m_Inventory)
        m_Inventory->SetLocalCurrency(i_Code, i_Value);
}

void PlayFabEconomy::ChangeLocalCurrency(const std::string& i_Code, int32_t i_Delta)
{
    if (m_Inventory)
        m_Inventory->ChangeLocalCurrency(i_Code, i_Delta);
}

EventToken PlayFabEconomy::SubscribeCurrencyChanged(CurrencyHandler i_Handler)
{
    // Without an inventory or with an empty handler nothing is subscribed, and the caller gets a
    // default token.
    if (!m_Inventory || !i_Handler)
        return {};
    return m_Inventory->onCurrencyChangedEvent().Subscribe(std::move(i_Handler));
}

void PlayFabEconomy::UnsubscribeCurrencyChanged(EventToken i_Token)
{
    if (m_Inventory)
        m_Inventory->onCurrencyChangedEvent().Unsubscribe(i_Token);
}

void PlayFabEconomy::ForcedAddCurrency(const std::string& i_Code, int32_t i_Amount)
{
    // Added in 64 bits so the sum cannot overflow before it is clamped: 2147483647 plus 1 stays
    // 2147483647.
    if (m_Initialized)
        SetLocalCurrency(i_Code, ClampToInt32(int64_t{GetCurrency(i_Code)} + i_Amount));
}

void PlayFabEconomy::ForcedSubtractCurrency(const std::string& i_Code, int32_t i_Amount)
{
    // With a balance of 5, subtracting 8 gives -3, which the inventory stores as 0.
    if (m_Initialized)
        SetLocalCurrency(i_Code, ClampToInt32(int64_t{GetCurrency(i_Code)} - i_Amount));
}

void PlayFabEconomy::AddCurrency(const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    ChangeOnService(true, i_Code, i_Amount, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabEconomy::SubtractCurrency(const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    ChangeOnService(false, i_Code, i_Amount, std::move(i_OnSuccess), std::move(i_OnFail));
}

void PlayFabEconomy::ChangeOnService(bool i_Add, const std::string& i_Code, int32_t i_Amount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    // Nothing was done for a negative amount, so it must not read as a success to the caller.
    if (i_Amount < 0)
    {
        BackendError error;
        error.code = kInvalidParamsCode;
        error.errorName = "InvalidParams";
        error.message = "a currency change needs an amount of 0 or more";
        if (i_OnFail)
            i_OnFail(&error);
        return;
    }
    WeakRef<PlayFabEconomy> self(this);
    // The failure callback is copied here, not moved, because it is needed twice: for an answer
    // without a usable balance, and for the manager's own failure path below.
    auto onSuccess = [self, code = i_Code, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
        const auto balance = i_Result.is_object() ? i_Result.find("Balance") : i_Result.end();
        const std::optional<int32_t> value = balance != i_Result.end() ? ReadBalance(*balance) : std::nullopt;
        if (!value)
        {
            const BackendError error = MalformedAnswer("the currency answer carries no balance");
            if (onFail)
                onFail(&error);
            return;
        }
        // The balance is stored before the success callback runs, so the callback already reads
        // the new value.
        if (PlayFabEconomy* economy = self.Get())
            economy->SetLocalCurrency(code, *value);
        if (onSuccess)
            onSuccess();
    };
    if (i_Add)
        PlayFabManager::AddUserVirtualCurrencyMain(i_Code, i_Amount, std::move(onSuccess), std::move(i_OnFail));
    else
        PlayFabManager::SubtractUserVirtualCurrencyMain(i_Code, i_Amount, std::move(onSuccess), std::move(i_OnFail));
}

void PlayFabEconomy::RefreshInventory(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    WeakRef<PlayFabEconomy> self(this);
    PlayFabManager::GetUserInventoryMain(
        [self, onSuccess = std::move(i_OnSuccess)](const json& i_Result) {
            if (PlayFabEconomy* economy = self.Get(); economy && economy->m_Inventory)
            {
                PlayFabInventory& inventory = *economy->m_Inventory;
                // Emptied before the answer is read, so codes and items it no longer lists
                // disappear instead of lingering from the previous load.
                inventory.Clear();
                if (auto currencies = i_Result.find("VirtualCurrency"); currencies != i_Result.end() && currencies->is_object())
                    for (const auto& [code, balance] : currencies->items())
                        if (std::optional<int32_t> value = ReadBalance(balance))
                            inventory.SetLocalCurrency(code, *value);
                if (auto items = i_Result.find("Inventory"); items != i_Result.end() && items->is_array())
                    for (const json& item : *items)
                        if (item.is_object())
                            inventory.AddItem(PlayFabItem(item));
            }
            // Success is reported even when the economy is gone or the answer lacked either
            // section.
            if (onSuccess)
                onSuccess();
        },
        std::move(i_OnFail));
}
