#pragma once
#include "engine/core/Event.h"
#include "game/backend/economy/PlayFabItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Handlers get (currency code, previous balance, new balance).
using OnPlayFabCurrencyChanged = Event<const std::string&, int32_t, int32_t>;

// The player's virtual-currency balances (never below 0) and inventory items.
class PlayFabInventory
{
public:
    int virtualCurrencyCount() const { return static_cast<int>(m_VirtualCurrencies.size()); }
    bool HasCurrency(const std::string& i_Code) const { return m_VirtualCurrencies.contains(i_Code); }
    bool TryGetCurrency(const std::string& i_Code, int32_t& o_Balance) const;
    int32_t GetCurrency(const std::string& i_Code) const;
    bool CanSpend(const std::string& i_Code, int32_t i_Value) const { return GetCurrency(i_Code) >= i_Value; }
    // Stores the value (0 for a negative one) and raises the event, also when nothing changed.
    void SetLocalCurrency(const std::string& i_Code, int32_t i_Value);
    // Only for a code already present.
    void ChangeLocalCurrency(const std::string& i_Code, int32_t i_Delta);
    void RaiseCurrencyChangedEvent(const std::string& i_Code, int32_t i_Previous, int32_t i_Current)
    {
        m_OnCurrencyChangedEvent.Raise(i_Code, i_Previous, i_Current);
    }
    OnPlayFabCurrencyChanged& onCurrencyChangedEvent() { return m_OnCurrencyChangedEvent; }

    int itemCount() const { return static_cast<int>(m_Items.size()); }
    // Appended; an absent item is ignored. The same item id may occur more than once.
    void AddItem(std::shared_ptr<PlayFabItem> i_Item);
    // Nothing for an index outside the list.
    std::shared_ptr<PlayFabItem> GetItem(int i_Index) const
    {
        return i_Index >= 0 && i_Index < itemCount() ? m_Items[static_cast<size_t>(i_Index)] : nullptr;
    }
    // The first item with exactly that catalogue item id; nothing when none.
    std::shared_ptr<PlayFabItem> GetItem(const std::string& i_ItemId) const;
    bool HasItem(const std::string& i_ItemId) const { return GetItem(i_ItemId) != nullptr; }
    // Removes the first occurrence of that very item; false when it is absent or not held.
    bool Remove(const std::shared_ptr<PlayFabItem>& i_Item);
    // Uses up the first item of that catalogue id; one left with exactly 0 uses is removed.
    // Durable items and unknown ids are left alone.
    void Consume(const std::string& i_ItemId, int32_t i_Count);
    // The same for the item of that instance id; false when no item has it.
    bool ConsumeInstance(const std::string& i_ItemInstanceId, int32_t i_Count);
    // Codes and items go; no event is raised.
    void Clear();

private:
    void ConsumeHeld(std::shared_ptr<PlayFabItem> i_Item, int32_t i_Count);

    std::map<std::string, int32_t> m_VirtualCurrencies;
    std::vector<std::shared_ptr<PlayFabItem>> m_Items;
    OnPlayFabCurrencyChanged m_OnCurrencyChangedEvent;
};
