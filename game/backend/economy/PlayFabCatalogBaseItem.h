#pragma once
#include "game/backend/economy/PlayFabCatalogItemType.h"

#include <string>

// What every catalogue entry has. Only the three kinds derive from it; the type tells which
// one an object is, so readers cast by type rather than through virtual calls.
class PlayFabCatalogBaseItem
{
public:
    const std::string& itemId() const { return m_ItemId; }
    const std::string& description() const { return m_Description; }
    // The entry's custom data as the service stores it, usually JSON text.
    const std::string& customData() const { return m_CustomData; }
    PlayFabCatalogItemType itemType() const { return m_ItemType; }
    bool isBundle() const { return m_ItemType == PlayFabCatalogItemType::Bundle; }
    bool isContainer() const { return m_ItemType == PlayFabCatalogItemType::Container; }
    bool isBundleOrContainer() const { return isBundle() || isContainer(); }

    void SetDescription(std::string i_Description) { m_Description = std::move(i_Description); }
    void SetCustomData(std::string i_CustomData) { m_CustomData = std::move(i_CustomData); }

protected:
    PlayFabCatalogBaseItem(std::string i_ItemId, std::string i_Description, PlayFabCatalogItemType i_ItemType)
        : m_ItemId(std::move(i_ItemId)), m_Description(std::move(i_Description)), m_ItemType(i_ItemType)
    {
    }
    // Objects are held as their own kind (shared pointers keep the real type), never deleted
    // through the base.
    ~PlayFabCatalogBaseItem() = default;
    PlayFabCatalogBaseItem(const PlayFabCatalogBaseItem&) = default;
    PlayFabCatalogBaseItem& operator=(const PlayFabCatalogBaseItem&) = default;

private:
    std::string m_ItemId;
    std::string m_Description;
    std::string m_CustomData;
    PlayFabCatalogItemType m_ItemType = PlayFabCatalogItemType::None;
};
