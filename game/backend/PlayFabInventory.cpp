/*
 * Holds balances in a map by code, where an absent code reads as 0 yet still counts as missing.
 * ChangeLocalCurrency goes through SetLocalCurrency, which floors the value at 0, stores it and
 * then raises the event, so handlers that query the inventory see the new balance.
 */
#include "game/backend/PlayFabInventory.h"

#include <limits>

namespace
{
// Sums held inside 32 bits, so a huge credit cannot wrap to a negative balance.
int32_t SaturatingAdd(int32_t i_Left, int32_t i_Right)
{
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
    // Must be read before the write below, or the event would report the new balance as the
    // previous one.
    const int32_t previous = GetCurrency(i_Code);
    const int32_t current = i_Value < 0 ? 0 : i_Value;
    m_VirtualCurrencies[i_Code] = current;
    RaiseCurrencyChangedEvent(i_Code, previous, current);
}

void PlayFabInventory::ChangeLocalCurrency(const std::string& i_Code, int32_t i_Delta)
{
    // A balance of 5 changed by -8 sums to -3 and ends as 0.
    if (HasCurrency(i_Code))
        SetLocalCurrency(i_Code, SaturatingAdd(GetCurrency(i_Code), i_Delta));
}

void PlayFabInventory::Clear()
{
    m_VirtualCurrencies.clear();
    m_Items.clear();
}
