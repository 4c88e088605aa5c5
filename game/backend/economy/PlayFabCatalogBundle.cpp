/*
 * Answers what a bundle holds: item and table ids are found by an exact, case-sensitive scan, and
 * currency amounts by their code.
 */
#include "game/backend/economy/PlayFabCatalogBundle.h"

#include "game/backend/economy/PlayFabCatalogUtils.h"

#include <algorithm>

bool PlayFabCatalogBundle::ContainsItem(const std::string& i_ItemId) const
{
    return std::ranges::find(m_BundledItems, i_ItemId) != m_BundledItems.end();
}

bool PlayFabCatalogBundle::ContainsResultTable(const std::string& i_TableId) const
{
    return std::ranges::find(m_BundledResultTables, i_TableId) != m_BundledResultTables.end();
}

std::string PlayFabCatalogBundle::GetBundledItem(int i_Index) const
{
    return PlayFabCatalogUtils::At(m_BundledItems, i_Index);
}

std::string PlayFabCatalogBundle::GetBundledResultTable(int i_Index) const
{
    return PlayFabCatalogUtils::At(m_BundledResultTables, i_Index);
}

// Gives 0 both for an unknown code and for a stored amount of 0; use TryGetBundledVirtualCurrency
// to tell them apart.
uint32_t PlayFabCatalogBundle::GetBundledVirtualCurrency(const std::string& i_Code) const
{
    uint32_t amount = 0;
    TryGetBundledVirtualCurrency(i_Code, amount);
    return amount;
}

bool PlayFabCatalogBundle::TryGetBundledVirtualCurrency(const std::string& i_Code, uint32_t& o_Amount) const
{
    auto found = m_BundledVirtualCurrencies.find(i_Code);
    // Written in both cases, so an unknown code clears the caller's old amount.
    o_Amount = found == m_BundledVirtualCurrencies.end() ? 0 : found->second;
    return found != m_BundledVirtualCurrencies.end();
}
