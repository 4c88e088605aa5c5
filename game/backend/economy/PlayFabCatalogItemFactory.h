#pragma once
#include "game/backend/economy/PlayFabCatalogBundle.h"
#include "game/backend/economy/PlayFabCatalogContainer.h"
#include "game/backend/economy/PlayFabCatalogItem.h"

#include <nlohmann/json.hpp>

#include <memory>

// Builds catalogue objects from entries of the service's catalogue list. An absent entry
// (no pointer, or null) gives nothing. A member of the wrong kind, or an amount that is not a
// whole number within 32 unsigned bits, throws JsonReadError: the answer is malformed.
// Display name, item class, tags, prices and flags are not kept.
class PlayFabCatalogItemFactory
{
public:
    // A bundle when the entry carries bundle information (also when it carries container
    // information too), else a container when it carries that, else a plain item.
    static std::shared_ptr<PlayFabCatalogBaseItem> BuildCatalogObject(const nlohmann::json* i_Entry);
    static std::shared_ptr<PlayFabCatalogItem> BuildCatalogItem(const nlohmann::json* i_Entry);
    // Without bundle information the bundle's collections stay empty.
    static std::shared_ptr<PlayFabCatalogBundle> BuildCatalogBundle(const nlohmann::json* i_Entry);
    static std::shared_ptr<PlayFabCatalogContainer> BuildCatalogContainer(const nlohmann::json* i_Entry);
};
