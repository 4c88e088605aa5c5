/*
 * Keeps the catalogue as one combined list and one list per kind, all sharing the same objects.
 * Adding puts an object into its kind's list and the combined one, and lookups go by position or
 * by a scan for the item id. Positions differ between lists: after an item, a bundle and an item,
 * the second item is GetItem(1) but GetBaseItem(2).
 */
#include "game/backend/economy/PlayFabCatalog.h"

namespace
{
// Returns a shared copy, so the object outlives a later Clear while the caller holds it.
template <typename T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& i_List, int i_Index)
{
    return i_Index >= 0 && i_Index < static_cast<int>(i_List.size()) ? i_List[static_cast<size_t>(i_Index)] : nullptr;
}

// Dereferences entries unchecked, relying on the Add methods to keep null out. With duplicate ids
// the earliest added wins.
template <typename T>
std::shared_ptr<T> First(const std::vector<std::shared_ptr<T>>& i_List, const std::string& i_ItemId)
{
    for (const std::shared_ptr<T>& object : i_List)
        if (object->itemId() == i_ItemId)
            return object;
    return nullptr;
}
}

void PlayFabCatalog::Clear()
{
    m_Contents.clear();
    m_Items.clear();
    m_Bundles.clear();
    m_Containers.clear();
}

// The casts are not checked at run time, so itemType must match the object's real class. The base
// has no virtual functions, which rules out a dynamic cast.
void PlayFabCatalog::Add(const std::shared_ptr<PlayFabCatalogBaseItem>& i_Object)
{
    if (!i_Object)
        return;
    switch (i_Object->itemType())
    {
    case PlayFabCatalogItemType::Item:
        AddItem(std::static_pointer_cast<PlayFabCatalogItem>(i_Object));
        break;
    case PlayFabCatalogItemType::Bundle:
        AddBundle(std::static_pointer_cast<PlayFabCatalogBundle>(i_Object));
        break;
    case PlayFabCatalogItemType::Container:
        AddContainer(std::static_pointer_cast<PlayFabCatalogContainer>(i_Object));
        break;
    case PlayFabCatalogItemType::None:
        break;
    }
}

void PlayFabCatalog::AddItem(const std::shared_ptr<PlayFabCatalogItem>& i_Item)
{
    if (!i_Item)
        return;
    // Both lists must grow together, or lookups by base item would miss the object.
    m_Items.push_back(i_Item);
    m_Contents.push_back(i_Item);
}

void PlayFabCatalog::AddBundle(const std::shared_ptr<PlayFabCatalogBundle>& i_Bundle)
{
    if (!i_Bundle)
        return;
    m_Bundles.push_back(i_Bundle);
    m_Contents.push_back(i_Bundle);
}

void PlayFabCatalog::AddContainer(const std::shared_ptr<PlayFabCatalogContainer>& i_Container)
{
    if (!i_Container)
        return;
    m_Containers.push_back(i_Container);
    m_Contents.push_back(i_Container);
}

std::shared_ptr<PlayFabCatalogBaseItem> PlayFabCatalog::GetBaseItem(int i_Index) const { return At(m_Contents, i_Index); }
std::shared_ptr<PlayFabCatalogItem> PlayFabCatalog::GetItem(int i_Index) const { return At(m_Items, i_Index); }
std::shared_ptr<PlayFabCatalogBundle> PlayFabCatalog::GetBundle(int i_Index) const { return At(m_Bundles, i_Index); }
std::shared_ptr<PlayFabCatalogContainer> PlayFabCatalog::GetContainer(int i_Index) const { return At(m_Containers, i_Index); }

std::shared_ptr<PlayFabCatalogBaseItem> PlayFabCatalog::GetBaseItem(const std::string& i_ItemId) const { return First(m_Contents, i_ItemId); }
std::shared_ptr<PlayFabCatalogItem> PlayFabCatalog::GetItem(const std::string& i_ItemId) const { return First(m_Items, i_ItemId); }
std::shared_ptr<PlayFabCatalogBundle> PlayFabCatalog::GetBundle(const std::string& i_ItemId) const { return First(m_Bundles, i_ItemId); }
std::shared_ptr<PlayFabCatalogContainer> PlayFabCatalog::GetContainer(const std::string& i_ItemId) const
{
    return First(m_Containers, i_ItemId);
}
