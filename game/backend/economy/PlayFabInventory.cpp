/*
 * Holds the player's currency balances in a map by code and the items in a list kept in the order
 * they were added. Balance writes made through SetLocalCurrency are floored at 0 and raise the
 * change event, and ChangeLocalCurrency goes that way too. Both consume calls find an item, then
 * share ConsumeHeld, which drops it from the list once its uses reach 0.
 */
#include "game/backend/economy/PlayFabInventory.h"

#include <algorithm>
#include <limits>

namespace
{
// Sums held inside 32 bits, so a huge credit cannot wrap to a negative balance.
int32_t SaturatingAdd(int32_t i_Left, int32_t i_Right)
{
    // Widened before adding: 2,000,000,000 + 500,000,000 would overflow 32 bits, but here gives
    // 2,147,483,647.
    const int64_t sum = int64_t{i_Left} + i_Right;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
}

bool PlayFabInventory::TryGetCurrency(const std::string& i_Code, int32_t& o_Balance) const
{
    auto found = m_VirtualCurrencies.find(i_Code);
    // A missing code still writes 0, which GetCurrency relies on when it ignores the result.
    o_Balance = found == m_VirtualCurrencies.end() ? 0 : found->second;
    return found != m_VirtualCurrencies.end();
}

int32_t PlayFabInventory::GetCurrency(const std::string& i_Code) const
{
    int32_t balance = 0;
    TryGetCurrency(i_Code, balance);
    return balance;
}

void PlayFabInventory::SetLocalCurrency(const std::string& i_Code, int32_t i_Value)
{
    const int32_t previous = GetCurrency(i_Code);
    const int32_t current = i_Value < 0 ? 0 : i_Value;
    // Stored before the event is raised, so a handler that reads the balance sees the new value.
    m_VirtualCurrencies[i_Code] = current;
    RaiseCurrencyChangedEvent(i_Code, previous, current);
}

void PlayFabInventory::ChangeLocalCurrency(const std::string& i_Code, int32_t i_Delta)
{
    // Without this check SetLocalCurrency would create the code. With 50 held, a delta of -80
    // gives -30, which is stored as 0.
    if (HasCurrency(i_Code))
        SetLocalCurrency(i_Code, SaturatingAdd(GetCurrency(i_Code), i_Delta));
}

void PlayFabInventory::Clear()
{
    m_VirtualCurrencies.clear();
    m_Items.clear();
}

void PlayFabInventory::AddItem(std::shared_ptr<PlayFabItem> i_Item)
{
    // Keeping null out lets the searches dereference each entry unchecked.
    if (i_Item)
        m_Items.push_back(std::move(i_Item));
}

std::shared_ptr<PlayFabItem> PlayFabInventory::GetItem(const std::string& i_ItemId) const
{
    for (const std::shared_ptr<PlayFabItem>& item : m_Items)
        if (item->itemId() == i_ItemId)
            return item;
    return nullptr;
}

bool PlayFabInventory::Remove(const std::shared_ptr<PlayFabItem>& i_Item)
{
    // Compares pointers, not ids, so another item with the same id stays.
    auto found = i_Item ? std::ranges::find(m_Items, i_Item) : m_Items.end();
    if (found == m_Items.end())
        return false;
    m_Items.erase(found);
    return true;
}

void PlayFabInventory::Consume(const std::string& i_ItemId, int32_t i_Count)
{
    ConsumeHeld(GetItem(i_ItemId), i_Count);
}

bool PlayFabInventory::ConsumeInstance(const std::string& i_ItemInstanceId, int32_t i_Count)
{
    auto found = std::ranges::find_if(m_Items, [&](const std::shared_ptr<PlayFabItem>& i_Item) { return i_Item->itemInstanceId() == i_ItemInstanceId; });
    if (found == m_Items.end())
        return false;
    ConsumeHeld(*found, i_Count);
    return true;
}

// The item is taken by value: ConsumeInstance passes a list element, which Remove erases.
void PlayFabInventory::ConsumeHeld(std::shared_ptr<PlayFabItem> i_Item, int32_t i_Count)
{
    if (!i_Item || i_Item->isDurable())
        return;
    i_Item->Consume(i_Count);
    if (i_Item->remainingUses() == 0)
        Remove(i_Item);
}
