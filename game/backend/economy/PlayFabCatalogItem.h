#pragma once
#include "game/backend/economy/PlayFabCatalogBaseItem.h"

// A plain catalogue entry: neither a bundle nor a container.
class PlayFabCatalogItem final : public PlayFabCatalogBaseItem
{
public:
    static constexpr PlayFabCatalogItemType kItemType = PlayFabCatalogItemType::Item;

    PlayFabCatalogItem(std::string i_ItemId, std::string i_Description)
        : PlayFabCatalogBaseItem(std::move(i_ItemId), std::move(i_Description), kItemType)
    {
    }
};
