#pragma once
#include "game/backend/economy/PlayFabCatalogBaseItem.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class PlayFabCatalogUtils
{
public:
    // The list's entry at the index; empty when the index is outside the list.
    static std::string At(const std::vector<std::string>& i_List, int i_Index)
    {
        return i_Index >= 0 && i_Index < static_cast<int>(i_List.size()) ? i_List[static_cast<size_t>(i_Index)] : std::string();
    }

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
