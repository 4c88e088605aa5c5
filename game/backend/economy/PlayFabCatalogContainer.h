#pragma once
#include "game/backend/economy/PlayFabCatalogBaseItem.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A catalogue entry that holds items, drop tables and currency amounts, opened on the service,
// possibly with a key item.
class PlayFabCatalogContainer final : public PlayFabCatalogBaseItem
{
public:
    static constexpr PlayFabCatalogItemType kItemType = PlayFabCatalogItemType::Container;

    PlayFabCatalogContainer(std::string i_ItemId, std::string i_Description)
        : PlayFabCatalogBaseItem(std::move(i_ItemId), std::move(i_Description), kItemType)
    {
    }

    int itemContentCount() const { return static_cast<int>(m_ItemContents.size()); }
    int resultTableContentCount() const { return static_cast<int>(m_ResultTableContents.size()); }
    int virtualCurrencyContentCount() const { return static_cast<int>(m_VirtualCurrencyContents.size()); }

    bool ContainsItem(const std::string& i_ItemId) const;
    bool ContainsResultTable(const std::string& i_TableId) const;
    bool ContainsVirtualCurrency(const std::string& i_Code) const { return m_VirtualCurrencyContents.contains(i_Code); }

    void AddItemContent(std::string i_ItemId) { m_ItemContents.push_back(std::move(i_ItemId)); }
    void AddResultTableContent(std::string i_TableId) { m_ResultTableContents.push_back(std::move(i_TableId)); }
    void SetVirtualCurrencyContent(const std::string& i_Code, uint32_t i_Amount) { m_VirtualCurrencyContents[i_Code] = i_Amount; }

    // "" for an index outside the list.
    std::string GetItemContent(int i_Index) const;
    std::string GetResultTableContent(int i_Index) const;
    // 0 for a code the container does not hold.
    uint32_t GetVirtualCurrencyContent(const std::string& i_Code) const;
    bool TryGetVirtualCurrencyContent(const std::string& i_Code, uint32_t& o_Amount) const;

    // The item needed to open the container; "" for none.
    const std::string& keyItemId() const { return m_KeyItemId; }
    void SetKeyItemId(std::string i_KeyItemId) { m_KeyItemId = std::move(i_KeyItemId); }

private:
    std::vector<std::string> m_ItemContents;
    std::string m_KeyItemId;
    std::vector<std::string> m_ResultTableContents;
    std::map<std::string, uint32_t> m_VirtualCurrencyContents;
};
