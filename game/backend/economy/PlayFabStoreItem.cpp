/*
 * Turns one entry of the service's store list into a store item and answers price lookups on it.
 * FromServiceItem fills a local item and returns it only when every check has passed, since a bad
 * position or price throws. Real and virtual prices sit in separate maps by currency code, both
 * read through TryGet.
 */
#include "game/backend/economy/PlayFabStoreItem.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"

#include <limits>

using nlohmann::json;

namespace
{
uint32_t Unsigned32(const json& i_Value, const char* i_What)
{
    // Negative numbers, fractions and null fail the first test; 4294967295 passes and 4294967296
    // throws. A positive number stored as signed, as when JSON is built from an int, is refused
    // too.
    if (!i_Value.is_number_unsigned() || i_Value.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
        throw JsonReadError(std::string("a store item's ") + i_What + " is not a whole number within 32 unsigned bits");
    return static_cast<uint32_t>(i_Value.get<uint64_t>());
}

bool TryGet(const std::map<std::string, uint32_t>& i_Prices, const std::string& i_Code, uint32_t& o_Price)
{
    auto found = i_Prices.find(i_Code);
    o_Price = found == i_Prices.end() ? 0 : found->second;
    return found != i_Prices.end();
}
}

PlayFabStoreItem PlayFabStoreItem::FromServiceItem(const json& i_Item)
{
    PlayFabStoreItem item;
    if (i_Item.is_null())
        return item;
    if (!i_Item.is_object())
        throw JsonReadError("a store item is not an object");
    item.m_ItemId = ksPlayFabUtils::ReadString(&i_Item, "ItemId");
    // Custom data is copied whole, whatever its JSON kind.
    if (const json* data = PlayFabUtils::FindMember(&i_Item, "CustomData"))
        item.m_CustomData = *data;
    const json* position = PlayFabUtils::FindMember(&i_Item, "DisplayPosition");
    // The empty value must be set explicitly because the field starts at 0, and position 0 would
    // sort the item to the front of a store instead of after the positioned ones.
    item.m_DisplayPosition = position && !position->is_null() ? std::optional<uint32_t>(Unsigned32(*position, "position")) : std::nullopt;
    if (const json* prices = PlayFabUtils::ReadJsonObject(&i_Item, "RealCurrencyPrices"))
        for (const auto& [code, price] : prices->items())
            item.m_RealCurrencyPrices[code] = Unsigned32(price, "price");
    if (const json* prices = PlayFabUtils::ReadJsonObject(&i_Item, "VirtualCurrencyPrices"))
        for (const auto& [code, price] : prices->items())
            item.m_VirtualCurrencyPrices[code] = Unsigned32(price, "price");
    return item;
}

uint32_t PlayFabStoreItem::GetRealCurrencyPrice(const std::string& i_Code) const
{
    uint32_t price = 0;
    // The result can be ignored, as TryGet writes 0 for a missing code.
    TryGet(m_RealCurrencyPrices, i_Code, price);
    return price;
}

uint32_t PlayFabStoreItem::GetVirtualCurrencyPrice(const std::string& i_Code) const
{
    uint32_t price = 0;
    TryGet(m_VirtualCurrencyPrices, i_Code, price);
    return price;
}

bool PlayFabStoreItem::TryGetRealCurrencyPrice(const std::string& i_Code, uint32_t& o_Price) const
{
    // True with 0 means a listed price of 0; false with 0 means no price.
    return TryGet(m_RealCurrencyPrices, i_Code, o_Price);
}

bool PlayFabStoreItem::TryGetVirtualCurrencyPrice(const std::string& i_Code, uint32_t& o_Price) const
{
    return TryGet(m_VirtualCurrencyPrices, i_Code, o_Price);
}
