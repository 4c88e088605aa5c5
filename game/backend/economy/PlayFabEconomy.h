#pragma once
#include "game/backend/economy/PlayFabCatalog.h"
#include "game/backend/economy/PlayFabInventory.h"
#include "game/backend/economy/PlayFabStore.h"
#include "game/core/runtime/Singleton.h"
#include "platform/backend/BackendError.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The local model of the player's economy on the back end: virtual-currency balances, never
// below 0, inventory items, the item catalogue and downloaded stores. Every balance change
// raises onCurrencyChangedEvent. Local state changes only after a successful answer; an
// answer of the wrong shape fails with a MalformedAnswer error and changes nothing.
class PlayFabEconomy : public Singleton<PlayFabEconomy>
{
public:
    using DoneCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;
    using ItemsCallback = std::function<void(const std::vector<std::shared_ptr<PlayFabItem>>& i_Items)>;
    using StoreCallback = std::function<void(const std::shared_ptr<PlayFabStore>& i_Store)>;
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
    // The add and remove of the currency-changed event. Handlers given before initialisation
    // are dropped (Add answers an invalid token); the token removes a lambda again.
    class CurrencyChangedEvent
    {
    public:
        explicit CurrencyChangedEvent(PlayFabEconomy* i_Economy) : m_Economy(i_Economy) {}
        EventToken Add(CurrencyHandler i_Handler) const;
        void Remove(EventToken i_Token) const;

    private:
        PlayFabEconomy* m_Economy;
    };
    CurrencyChangedEvent onCurrencyChangedEvent() { return CurrencyChangedEvent(this); }
    // Without the service, adding and removing do nothing.
    static CurrencyChangedEvent onCurrencyChangedEventMain() { return CurrencyChangedEvent(Instance()); }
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


    // The catalogue (nothing and 0 before initialisation).
    int catalogObjectCount() const { return m_Catalog ? m_Catalog->count() : 0; }
    int catalogItemCount() const { return m_Catalog ? m_Catalog->itemCount() : 0; }
    int catalogBundleCount() const { return m_Catalog ? m_Catalog->bundleCount() : 0; }
    int catalogContainerCount() const { return m_Catalog ? m_Catalog->containerCount() : 0; }
    template <typename Key>
    std::shared_ptr<PlayFabCatalogBaseItem> GetCatalogObject(const Key& i_Key) const { return m_Catalog ? m_Catalog->GetBaseItem(i_Key) : nullptr; }
    template <typename Key>
    std::shared_ptr<PlayFabCatalogItem> GetCatalogItem(const Key& i_Key) const { return m_Catalog ? m_Catalog->GetItem(i_Key) : nullptr; }
    template <typename Key>
    std::shared_ptr<PlayFabCatalogBundle> GetCatalogBundle(const Key& i_Key) const { return m_Catalog ? m_Catalog->GetBundle(i_Key) : nullptr; }
    template <typename Key>
    std::shared_ptr<PlayFabCatalogContainer> GetCatalogContainer(const Key& i_Key) const
    {
        return m_Catalog ? m_Catalog->GetContainer(i_Key) : nullptr;
    }
    // Replaces the catalogue with the title's primary catalogue; a failure keeps the old one.
    void RefreshCatalog(DoneCallback i_OnSuccess, FailureCallback i_OnFail);

    // Inventory items (nothing, 0 or false before initialisation).
    int inventoryItemCount() const { return m_Inventory ? m_Inventory->itemCount() : 0; }
    void AddInventoryItem(std::shared_ptr<PlayFabItem> i_Item);
    template <typename Key>
    std::shared_ptr<PlayFabItem> GetInventoryItem(const Key& i_Key) const { return m_Inventory ? m_Inventory->GetItem(i_Key) : nullptr; }
    bool HasInventoryItem(const std::string& i_ItemId) const { return m_Inventory && m_Inventory->HasItem(i_ItemId); }
    // Buys on the service; the granted items join the inventory and are handed on. The
    // balances are not touched: the next inventory refresh brings the service's. An empty
    // store id buys at the catalogue price.
    void PurchaseItem(const std::string& i_ItemId, const std::string& i_VirtualCurrency, int32_t i_Price, const std::string& i_CatalogVersion,
                      const std::string& i_StoreId, ItemsCallback i_OnSuccess, FailureCallback i_OnFail);
    // The id goes to the service as the item instance id. Locally the item of that instance is
    // used up, or, when none has it, the first item of that catalogue id; an item left with no
    // uses is removed.
    void ConsumeItem(const std::string& i_ItemId, int32_t i_ConsumeCount, DoneCallback i_OnSuccess, FailureCallback i_OnFail);
    // Opens a container on the service; granted items join the inventory and granted amounts
    // change the balances of codes already held.
    void UnlockContainerItem(const std::string& i_CatalogVersion, const std::string& i_ContainerItemId, DoneCallback i_OnSuccess,
                             FailureCallback i_OnFail);

    // Downloaded stores, each id once, in the order first downloaded.
    int storeCount() const { return static_cast<int>(m_Stores.size()); }
    std::shared_ptr<PlayFabStore> GetStore(const std::string& i_StoreId) const;
    // Downloads the store (its items replaced, then ordered) and hands it on.
    void RefreshStore(const std::string& i_StoreId, StoreCallback i_OnSuccess, FailureCallback i_OnFail);
    // The store in memory, handed on inside the call; otherwise downloaded as RefreshStore.
    void GetOrDownloadStore(const std::string& i_StoreId, StoreCallback i_OnSuccess, FailureCallback i_OnFail);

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
    KS_TWIN(catalogObjectCount)
    KS_TWIN(catalogItemCount)
    KS_TWIN(catalogBundleCount)
    KS_TWIN(catalogContainerCount)
    KS_TWIN(GetCatalogObject)
    KS_TWIN(GetCatalogItem)
    KS_TWIN(GetCatalogBundle)
    KS_TWIN(GetCatalogContainer)
    KS_TWIN(inventoryItemCount)
    KS_TWIN(AddInventoryItem)
    KS_TWIN(GetInventoryItem)
    KS_TWIN(HasInventoryItem)
    KS_TWIN(storeCount)
    KS_TWIN(GetStore)
    static void RefreshCatalogMain(DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->RefreshCatalog(std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void PurchaseItemMain(const std::string& i_ItemId, const std::string& i_VirtualCurrency, int32_t i_Price,
                                 const std::string& i_CatalogVersion, const std::string& i_StoreId, ItemsCallback i_OnSuccess,
                                 FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->PurchaseItem(i_ItemId, i_VirtualCurrency, i_Price, i_CatalogVersion, i_StoreId, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void ConsumeItemMain(const std::string& i_ItemId, int32_t i_ConsumeCount, DoneCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->ConsumeItem(i_ItemId, i_ConsumeCount, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void UnlockContainerItemMain(const std::string& i_CatalogVersion, const std::string& i_ContainerItemId, DoneCallback i_OnSuccess,
                                        FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->UnlockContainerItem(i_CatalogVersion, i_ContainerItemId, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void RefreshStoreMain(const std::string& i_StoreId, StoreCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->RefreshStore(i_StoreId, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
    static void GetOrDownloadStoreMain(const std::string& i_StoreId, StoreCallback i_OnSuccess, FailureCallback i_OnFail)
    {
        if (PlayFabEconomy* self = Instance())
            self->GetOrDownloadStore(i_StoreId, std::move(i_OnSuccess), std::move(i_OnFail));
        else
            KsCallFailure(i_OnFail);
    }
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
    std::vector<std::shared_ptr<PlayFabStore>> m_Stores;
    std::unique_ptr<PlayFabInventory> m_Inventory;
    std::unique_ptr<PlayFabCatalog> m_Catalog;
};
