#pragma once
#include "engine/core/Event.h"
#include "game/backend/PlayFabItem.h"

#include <cstdint>
#include <map>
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
    void AddItem(PlayFabItem i_Item) { m_Items.push_back(std::move(i_Item)); }
    const PlayFabItem* GetItem(int i_Index) const
    {
        return i_Index >= 0 && i_Index < itemCount() ? &m_Items[static_cast<size_t>(i_Index)] : nullptr;
    }
    // Codes and items go; no event is raised.
    void Clear();

private:
    std::map<std::string, int32_t> m_VirtualCurrencies;
    std::vector<PlayFabItem> m_Items;
    OnPlayFabCurrencyChanged m_OnCurrencyChangedEvent;
};
