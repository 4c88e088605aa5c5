/*
 * Sends currency, inventory, catalogue and store requests through PlayFabManager and mirrors the
 * answers in local objects. Initialize must run first: it creates the inventory and catalogue, and
 * until then requests fail and local currency changes are dropped. A handler that needs data from
 * the answer reads it into local variables, reports a malformed answer as a failure, and only then
 * changes the shared state and calls the success callback. Handlers hold the economy through a
 * WeakRef, since an answer can arrive after it is gone; apart from RefreshStore they then skip the
 * local update and still report success.
 */
#include "game/backend/economy/PlayFabEconomy.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/economy/PlayFabCatalogItemFactory.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/data/PlayFabUtils.h"

#include <limits>

using nlohmann::json;

namespace
{
// Callers compute in 64 bits and narrow here, so a value out of range stops at the nearest limit
// instead of wrapping: 2147483648 becomes 2147483647.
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
    // True for signed and unsigned integers alike, but not for a float, so 5.0 is refused even
    // though its value is whole.
    if (!i_Value.is_number_integer())
        return std::nullopt;
    // Unsigned values are capped at INT64_MAX before the cast; without that, 18446744073709551615
    // would turn into -1 and read as a debt. With it, the value ends up as 2147483647.
    return ClampToInt32(i_Value.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(i_Value.get<uint64_t>(), INT64_MAX))
                                                     : i_Value.get<int64_t>());
}

void Fail(const PlayFabEconomy::FailureCallback& i_OnFail, const std::string& i_Message)
{
    // The error lives only for the length of this call, so a callback that needs it later has to
    // copy it rather than keep the pointer.
    const BackendError error = BackendError::Malformed(i_Message);
    if (i_OnFail)
        i_OnFail(&error);
}

// The entries of an answer's list, absent entries skipped; an absent list gives none.
std::vector<const json*> Entries(const json& i_Answer, const char* i_Key)
{
    // The pointers lead into i_Answer itself, so the result may be used only while that answer is
    // alive; the handlers here use it up before they return.
    std::vector<const json*> entries;
    if (const json* list = PlayFabUtils::ReadJsonArray(&i_Answer, i_Key))
        for (const json& entry : *list)
            if (!entry.is_null())
                entries.push_back(&entry);
    return entries;
}

// Item instances of an answer's list; an instance that is not an object is malformed.
std::vector<std::shared_ptr<PlayFabItem>> Instances(const json& i_Answer, const char* i_Key)
{
    // One bad instance throws away the whole list, which lets the handlers treat an answer as
    // either fully read or not usable.
    std::vector<std::shared_ptr<PlayFabItem>> items;
    for (const json* entry : Entries(i_Answer, i_Key))
    {
        if (!entry->is_object())
            throw JsonReadError(std::string("an item instance of ") + i_Key + " is not an object");
        items.push_back(std::make_shared<PlayFabItem>(*entry));
    }
    return items;
}
}

void PlayFabEconomy::Initialize()
{
    // A second call keeps the existing inventory and catalogue, with the balances, items and
    // handlers they hold.
    if (m_Initialized)
        return;
    m_Inventory = std::make_unique<PlayFabInventory>();
    m_Catalog = std::make_unique<PlayFabCatalog>();
    // Set last, so that a true flag means both objects exist, even if one of the allocations above
    // throws.
    m_Initialized = true;
}

bool PlayFabEconomy::TryGetCurrency(const std::string& i_Code, int32_t& o_Balance) const
{
    // Written first because the inventory, when there is none, is not asked and would leave the
    // caller's variable as it was.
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

EventToken PlayFabEconomy::CurrencyChangedEvent::Add(CurrencyHandler i_Handler) const
{
    // An empty token comes back in three cases: the accessor was made without an economy,
    // Initialize has not run, or the handler is empty.
    if (!m_Economy || !m_Economy->m_Inventory || !i_Handler)
        return {};
    // The event belongs to the inventory. Initialize creates that once and RefreshInventory
    // empties it without replacing it, so a token keeps referring to the same event.
    return m_Economy->m_Inventory->onCurrencyChangedEvent().Subscribe(std::move(i_Handler));
}

void PlayFabEconomy::CurrencyChangedEvent::Remove(EventToken i_Token) const
{
    if (m_Economy && m_Economy->m_Inventory)
        m_Economy->m_Inventory->onCurrencyChangedEvent().Unsubscribe(i_Token);
}

void PlayFabEconomy::ForcedAddCurrency(const std::string& i_Code, int32_t i_Amount)
{
    // The sum is made in 64 bits because it can pass the 32-bit range: 2147483000 + 1000 gives
    // 2147484000, which is stored as 2147483647. The result is set as a new balance, which is how
    // a code not yet held can start from 0.
    if (m_Initialized)
        SetLocalCurrency(i_Code, ClampToInt32(int64_t{GetCurrency(i_Code)} + i_Amount));
}

void PlayFabEconomy::ForcedSubtractCurrency(const std::string& i_Code, int32_t i_Amount)
{
    // Widening also covers a negative amount: subtracting -2147483648 from 0 gives 2147483648,
    // clamped to 2147483647. The clamp only keeps the 32-bit range and does not stop at 0; 5 - 8
    // is passed on as -3.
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

// Shared path of AddCurrency and SubtractCurrency. The local balance is replaced by the one in the
// answer, not moved by i_Amount: with 100 held locally, adding 50 and getting 170 back stores 170,
// so changes made elsewhere are picked up too.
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
    // The handler is built in its own statement and takes a copy of i_OnFail, so the original can
    // still be moved into the one service call made below.
    auto onSuccess = [self, code = i_Code, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
        // An answer that is not an object gives end() like a missing member does, so both join a
        // non-integer balance in the single failure branch below.
        const auto balance = i_Result.is_object() ? i_Result.find("Balance") : i_Result.end();
        const std::optional<int32_t> value = balance != i_Result.end() ? ReadBalance(*balance) : std::nullopt;
        if (!value)
        {
            const BackendError error = BackendError::Malformed("the currency answer carries no balance");
            if (onFail)
                onFail(&error);
            return;
        }
        // With the economy gone there is no balance to update, but the service has made the
        // change, so the success callback still runs.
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
        [self, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            // The whole answer is read before the mirror is touched: a balance that is not a
            // number must not clear the player's coins and still report a loaded inventory.
            std::vector<std::pair<std::string, int32_t>> balances;
            std::vector<std::shared_ptr<PlayFabItem>> items;
            try
            {
                // Without this member no balances are collected, and the mirror then holds none
                // after the update. A balance beyond 32 bits is clamped by ReadBalance, not
                // refused.
                if (const json* currencies = PlayFabUtils::ReadJsonObject(&i_Result, "VirtualCurrency"))
                    for (const auto& [code, balance] : currencies->items())
                    {
                        const std::optional<int32_t> value = ReadBalance(balance);
                        if (!value)
                            throw JsonReadError("the balance of " + code + " is not an integer");
                        balances.emplace_back(code, *value);
                    }
                items = Instances(i_Result, "Inventory");
            }
            catch (const JsonReadError& e)
            {
                return Fail(onFail, e.what());
            }
            if (PlayFabEconomy* economy = self.Get(); economy && economy->m_Inventory)
            {
                PlayFabInventory& inventory = *economy->m_Inventory;
                // Clearing first removes codes and items the service no longer reports; adding to
                // the old content would also list the items held before a second time.
                inventory.Clear();
                for (const auto& [code, value] : balances)
                    inventory.SetLocalCurrency(code, value);
                for (const auto& item : items)
                    inventory.AddItem(item);
            }
            if (onSuccess)
                onSuccess();
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

void PlayFabEconomy::RefreshCatalog(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    WeakRef<PlayFabEconomy> self(this);
    PlayFabManager::GetCatalogItemsMain(
        std::nullopt,
        [self, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            // Built aside so that one malformed entry, wherever it stands in the list, leaves the
            // present catalogue whole.
            std::vector<std::shared_ptr<PlayFabCatalogBaseItem>> objects;
            try
            {
                // BuildCatalogObject returns null only for an absent entry, and Entries has
                // skipped those, so no null object reaches the catalogue.
                for (const json* entry : Entries(i_Result, "Catalog"))
                    objects.push_back(PlayFabCatalogItemFactory::BuildCatalogObject(entry));
            }
            catch (const JsonReadError& e)
            {
                return Fail(onFail, e.what());
            }
            if (PlayFabEconomy* economy = self.Get(); economy && economy->m_Catalog)
            {
                economy->m_Catalog->Clear();
                for (const auto& object : objects)
                    economy->m_Catalog->Add(object);
            }
            if (onSuccess)
                onSuccess();
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

void PlayFabEconomy::AddInventoryItem(std::shared_ptr<PlayFabItem> i_Item)
{
    if (m_Inventory)
        m_Inventory->AddItem(std::move(i_Item));
}

void PlayFabEconomy::PurchaseItem(const std::string& i_ItemId, const std::string& i_VirtualCurrency, int32_t i_Price,
                                  const std::string& i_CatalogVersion, const std::string& i_StoreId, ItemsCallback i_OnSuccess,
                                  FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    WeakRef<PlayFabEconomy> self(this);
    // An empty store id is sent as no store at all, not as a store whose id is empty.
    PlayFabManager::PurchaseItemMain(
        i_ItemId, i_VirtualCurrency, i_Price, i_CatalogVersion, i_StoreId.empty() ? std::nullopt : std::optional<std::string>(i_StoreId),
        [self, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            std::vector<std::shared_ptr<PlayFabItem>> items;
            try
            {
                items = Instances(i_Result, "Items");
            }
            catch (const JsonReadError& e)
            {
                return Fail(onFail, e.what());
            }
            // The inventory and the callback are given the same item objects, not copies. When the
            // economy is gone the callback still receives them.
            if (PlayFabEconomy* economy = self.Get())
                for (const auto& item : items)
                    economy->AddInventoryItem(item);
            if (onSuccess)
                onSuccess(items);
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

void PlayFabEconomy::ConsumeItem(const std::string& i_ItemId, int32_t i_ConsumeCount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    WeakRef<PlayFabEconomy> self(this);
    // This handler reads nothing from the answer and so has no failure path of its own. It needs
    // no copy of i_OnFail, which is why that can be moved here.
    PlayFabManager::ConsumeItemMain(
        i_ItemId, i_ConsumeCount,
        [self, id = i_ItemId, count = i_ConsumeCount, onSuccess = std::move(i_OnSuccess)](const json&) {
            if (PlayFabEconomy* economy = self.Get(); economy && economy->m_Inventory)
                if (!economy->m_Inventory->ConsumeInstance(id, count))
                    economy->m_Inventory->Consume(id, count);
            if (onSuccess)
                onSuccess();
        },
        std::move(i_OnFail));
}

void PlayFabEconomy::UnlockContainerItem(const std::string& i_CatalogVersion, const std::string& i_ContainerItemId, DoneCallback i_OnSuccess,
                                         FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    WeakRef<PlayFabEconomy> self(this);
    PlayFabManager::UnlockContainerItemMain(
        i_CatalogVersion, i_ContainerItemId,
        [self, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            std::vector<std::shared_ptr<PlayFabItem>> items;
            std::vector<std::pair<std::string, int32_t>> amounts;
            try
            {
                items = Instances(i_Result, "GrantedItems");
                if (const json* currencies = PlayFabUtils::ReadJsonObject(&i_Result, "VirtualCurrency"))
                    for (const auto& [code, amount] : currencies->items())
                    {
                        const std::optional<int32_t> value = ReadBalance(amount);
                        // ReadBalance clamps, so the result is compared with the original number
                        // to catch a value that was cut: 3000000000 reads as 2147483647, differs,
                        // and throws. The comparison follows the sign kind of the JSON number, so
                        // -5 is compared as signed and passes. A refresh accepts a clamped
                        // balance, but a grant is a difference and must be exact.
                        if (!value || (amount.is_number_unsigned() ? amount.get<uint64_t>() != static_cast<uint64_t>(*value)
                                                                   : amount.get<int64_t>() != *value))
                            throw JsonReadError("a granted amount is not a whole number within 32 bits");
                        amounts.emplace_back(code, *value);
                    }
            }
            catch (const JsonReadError& e)
            {
                return Fail(onFail, e.what());
            }
            if (PlayFabEconomy* economy = self.Get())
            {
                for (const auto& item : items)
                    economy->AddInventoryItem(item);
                // Grants are differences, so they are applied to the present balance and do not
                // replace it as the Balance of a currency answer does.
                for (const auto& [code, amount] : amounts)
                    economy->ChangeLocalCurrency(code, amount);
            }
            if (onSuccess)
                onSuccess();
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

// Returns the live store, not a copy. RefreshStore clears and refills that same object, so whoever
// keeps the pointer sees the new items after a later download. The entries are not checked for
// null because RefreshStore, which adds them, always creates a store.
std::shared_ptr<PlayFabStore> PlayFabEconomy::GetStore(const std::string& i_StoreId) const
{
    for (const std::shared_ptr<PlayFabStore>& store : m_Stores)
        if (store->id() == i_StoreId)
            return store;
    return nullptr;
}

void PlayFabEconomy::RefreshStore(const std::string& i_StoreId, StoreCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    WeakRef<PlayFabEconomy> self(this);
    PlayFabManager::GetStoreItemsMain(
        std::nullopt, i_StoreId,
        [self, id = i_StoreId, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const json& i_Result) {
            std::vector<std::shared_ptr<PlayFabStoreItem>> items;
            try
            {
                for (const json* entry : Entries(i_Result, "Store"))
                    items.push_back(std::make_shared<PlayFabStoreItem>(PlayFabStoreItem::FromServiceItem(*entry)));
            }
            catch (const JsonReadError& e)
            {
                return Fail(onFail, e.what());
            }
            PlayFabEconomy* economy = self.Get();
            // Unlike the other requests this one fails when the economy is gone, because its
            // success callback must be given a store and there is no list left to hold one.
            if (!economy)
                return KsCallFailure(onFail);
            // Looked up when the answer arrives, not when the request is sent. If two downloads of
            // a new id overlap, the first answer creates the store and the second refills it,
            // which keeps each id in the list once.
            std::shared_ptr<PlayFabStore> store = economy->GetStore(id);
            if (store)
                store->Clear();
            else
                store = economy->m_Stores.emplace_back(std::make_shared<PlayFabStore>(id));
            for (auto& item : items)
                store->AddItem(std::move(item), false);
            // Runs after the last item is in and before the callback, so the caller receives the
            // store already ordered.
            store->ForceReOrder();
            if (onSuccess)
                onSuccess(economy->GetStore(id));
        },
        i_OnFail); // a copy: the success handler holds one too, and argument order is unspecified
}

void PlayFabEconomy::GetOrDownloadStore(const std::string& i_StoreId, StoreCallback i_OnSuccess, FailureCallback i_OnFail)
{
    if (!m_Initialized)
        return KsCallFailure(i_OnFail);
    // A store counts as present however old it is and even if its download brought no items; only
    // RefreshStore fetches it again. A failed first download adds no store, so the next call tries
    // the service once more.
    if (std::shared_ptr<PlayFabStore> store = GetStore(i_StoreId))
    {
        if (i_OnSuccess)
            i_OnSuccess(store);
        return;
    }
    RefreshStore(i_StoreId, std::move(i_OnSuccess), std::move(i_OnFail));
}
