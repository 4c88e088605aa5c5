#pragma once
#include "game/backend/economy/PlayFabCatalogBaseItem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A catalogue entry that grants other items, drop tables and currency amounts when bought.
class PlayFabCatalogBundle final : public PlayFabCatalogBaseItem
{
public:
    static constexpr PlayFabCatalogItemType kItemType = PlayFabCatalogItemType::Bundle;

    PlayFabCatalogBundle(std::string i_ItemId, std::string i_Description)
        : PlayFabCatalogBaseItem(std::move(i_ItemId), std::move(i_Description), kItemType)
    {
    }

    int bundledItemCount() const { return static_cast<int>(m_BundledItems.size()); }
    int bundledResultTableCount() const { return static_cast<int>(m_BundledResultTables.size()); }
    int bundledVirtualCurrencyCount() const { return static_cast<int>(m_BundledVirtualCurrencies.size()); }

    bool ContainsItem(const std::string& i_ItemId) const;
    bool ContainsResultTable(const std::string& i_TableId) const;
    bool ContainsVirtualCurrency(const std::string& i_Code) const { return m_BundledVirtualCurrencies.contains(i_Code); }

    // Ids are kept in order; the same id may be bundled more than once.
    void AddBundledItem(std::string i_ItemId) { m_BundledItems.push_back(std::move(i_ItemId)); }
    void AddBundledResultTable(std::string i_TableId) { m_BundledResultTables.push_back(std::move(i_TableId)); }
    void SetBundledVirtualCurrency(const std::string& i_Code, uint32_t i_Amount) { m_BundledVirtualCurrencies[i_Code] = i_Amount; }

    // "" for an index outside the list.
    std::string GetBundledItem(int i_Index) const;
    std::string GetBundledResultTable(int i_Index) const;
    // 0 for a code the bundle does not grant.
    uint32_t GetBundledVirtualCurrency(const std::string& i_Code) const;
    bool TryGetBundledVirtualCurrency(const std::string& i_Code, uint32_t& o_Amount) const;

private:
    std::vector<std::string> m_BundledItems;
    std::vector<std::string> m_BundledResultTables;
    std::map<std::string, uint32_t> m_BundledVirtualCurrencies;
};
