#pragma once
#include "game/backend/economy/PlayFabStoreItem.h"

#include <memory>
#include <string>
#include <vector>

// A downloaded store: its catalogue items with prices, ordered by display position.
class PlayFabStore
{
public:
    explicit PlayFabStore(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    int itemCount() const { return static_cast<int>(m_Items.size()); }
    void Clear() { m_Items.clear(); }
    // Appends the item (an absent one is ignored), then orders the store when asked.
    void AddItem(std::shared_ptr<PlayFabStoreItem> i_Item, bool i_ReOrder);
    // Nothing for an index outside the list.
    std::shared_ptr<PlayFabStoreItem> GetItem(int i_Index) const;
    // The first item with exactly that id; nothing when none.
    std::shared_ptr<PlayFabStoreItem> GetItem(const std::string& i_ItemId) const;
    // Items with a display position in ascending order, then those without one. Equal
    // positions keep no guaranteed order between them; no item is lost or repeated.
    void ForceReOrder();

private:
    std::string m_Id;
    std::vector<std::shared_ptr<PlayFabStoreItem>> m_Items;
};
