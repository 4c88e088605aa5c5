#pragma once
#include "game/backend/economy/PlayFabCatalogBaseItem.h"

#include <memory>
#include <type_traits>

class PlayFabCatalogUtils
{
public:
    // The object as kind T when it is of that kind; nothing when absent or of another kind.
    template <typename T>
    static std::shared_ptr<T> GetCatalogObject(const std::shared_ptr<PlayFabCatalogBaseItem>& i_Object)
    {
        if constexpr (std::is_same_v<T, PlayFabCatalogBaseItem>)
            return i_Object;
        else
        {
            if (!i_Object || i_Object->itemType() != T::kItemType)
                return nullptr;
            return std::static_pointer_cast<T>(i_Object);
        }
    }
};
