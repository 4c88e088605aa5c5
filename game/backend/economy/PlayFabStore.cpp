#include "game/backend/economy/PlayFabStore.h"

#include <utility>

namespace
{
// Whether the item at a later place belongs before the earlier one.
bool ComesFirst(const PlayFabStoreItem& i_Later, const PlayFabStoreItem& i_Earlier)
{
    if (!i_Later.displayPosition())
        return false;
    return !i_Earlier.displayPosition() || *i_Later.displayPosition() < *i_Earlier.displayPosition();
}
}

void PlayFabStore::AddItem(std::shared_ptr<PlayFabStoreItem> i_Item, bool i_ReOrder)
{
    if (!i_Item)
        return;
    m_Items.push_back(std::move(i_Item));
    if (i_ReOrder)
        ForceReOrder();
}

std::shared_ptr<PlayFabStoreItem> PlayFabStore::GetItem(int i_Index) const
{
    return i_Index >= 0 && i_Index < itemCount() ? m_Items[static_cast<size_t>(i_Index)] : nullptr;
}

std::shared_ptr<PlayFabStoreItem> PlayFabStore::GetItem(const std::string& i_ItemId) const
{
    for (const std::shared_ptr<PlayFabStoreItem>& item : m_Items)
        if (item->itemId() == i_ItemId)
            return item;
    return nullptr;
}

void PlayFabStore::ForceReOrder()
{
    // An exchange sort: stores are short, and the pass only swaps, so nothing is lost.
    for (size_t i = 0; i + 1 < m_Items.size(); ++i)
        for (size_t j = i + 1; j < m_Items.size(); ++j)
            if (ComesFirst(*m_Items[j], *m_Items[i]))
                std::swap(m_Items[i], m_Items[j]);
}
