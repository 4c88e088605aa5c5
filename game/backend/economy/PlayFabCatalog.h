#pragma once
#include "game/backend/economy/PlayFabCatalogBundle.h"
#include "game/backend/economy/PlayFabCatalogContainer.h"
#include "game/backend/economy/PlayFabCatalogItem.h"

#include <memory>
#include <string>
#include <vector>

// The local copy of the back end's item catalogue: every object in the order added, and the
// objects of each kind in their own lists. Objects are shared with their readers.
class PlayFabCatalog
{
public:
    int count() const { return static_cast<int>(m_Contents.size()); }
    int itemCount() const { return static_cast<int>(m_Items.size()); }
    int bundleCount() const { return static_cast<int>(m_Bundles.size()); }
    int containerCount() const { return static_cast<int>(m_Containers.size()); }

    void Clear();
    // By the object's type; an absent object or one of type None is ignored.
    void Add(const std::shared_ptr<PlayFabCatalogBaseItem>& i_Object);
    // The same object may be added twice; an absent one is ignored.
    void AddItem(const std::shared_ptr<PlayFabCatalogItem>& i_Item);
    void AddBundle(const std::shared_ptr<PlayFabCatalogBundle>& i_Bundle);
    void AddContainer(const std::shared_ptr<PlayFabCatalogContainer>& i_Container);

    // Nothing for an index outside the list.
    std::shared_ptr<PlayFabCatalogBaseItem> GetBaseItem(int i_Index) const;
    std::shared_ptr<PlayFabCatalogItem> GetItem(int i_Index) const;
    std::shared_ptr<PlayFabCatalogBundle> GetBundle(int i_Index) const;
    std::shared_ptr<PlayFabCatalogContainer> GetContainer(int i_Index) const;
    // The first object of the list with exactly that item id; nothing when none.
    std::shared_ptr<PlayFabCatalogBaseItem> GetBaseItem(const std::string& i_ItemId) const;
    std::shared_ptr<PlayFabCatalogItem> GetItem(const std::string& i_ItemId) const;
    std::shared_ptr<PlayFabCatalogBundle> GetBundle(const std::string& i_ItemId) const;
    std::shared_ptr<PlayFabCatalogContainer> GetContainer(const std::string& i_ItemId) const;

private:
    std::vector<std::shared_ptr<PlayFabCatalogBaseItem>> m_Contents;
    std::vector<std::shared_ptr<PlayFabCatalogItem>> m_Items;
    std::vector<std::shared_ptr<PlayFabCatalogBundle>> m_Bundles;
    std::vector<std::shared_ptr<PlayFabCatalogContainer>> m_Containers;
};
