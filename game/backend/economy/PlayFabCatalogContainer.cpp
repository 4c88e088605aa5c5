/*
 * Answers queries about a container's contents: ids are found by linear search in their list,
 * index reads go through PlayFabCatalogUtils::At for the range check, and both currency getters
 * share one map lookup.
 */
#include "game/backend/economy/PlayFabCatalogContainer.h"

#include "game/backend/economy/PlayFabCatalogUtils.h"

#include <algorithm>

bool PlayFabCatalogContainer::ContainsItem(const std::string& i_ItemId) const
{
    return std::ranges::find(m_ItemContents, i_ItemId) != m_ItemContents.end();
}

bool PlayFabCatalogContainer::ContainsResultTable(const std::string& i_TableId) const
{
    return std::ranges::find(m_ResultTableContents, i_TableId) != m_ResultTableContents.end();
}

std::string PlayFabCatalogContainer::GetItemContent(int i_Index) const
{
    return PlayFabCatalogUtils::At(m_ItemContents, i_Index);
}

std::string PlayFabCatalogContainer::GetResultTableContent(int i_Index) const
{
    return PlayFabCatalogUtils::At(m_ResultTableContents, i_Index);
}

uint32_t PlayFabCatalogContainer::GetVirtualCurrencyContent(const std::string& i_Code) const
{
    uint32_t amount = 0;
    TryGetVirtualCurrencyContent(i_Code, amount);
    return amount;
}

bool PlayFabCatalogContainer::TryGetVirtualCurrencyContent(const std::string& i_Code, uint32_t& o_Amount) const
{
    auto found = m_VirtualCurrencyContents.find(i_Code);
    // The output is written on a miss too, so an old value does not survive. A code set to 0 and
    // an absent code both give 0; only the result tells them apart.
    o_Amount = found == m_VirtualCurrencyContents.end() ? 0 : found->second;
    return found != m_VirtualCurrencyContents.end();
}
