/*
 * Turns one inventory entry of the service's JSON into an item, checking the kind of each member
 * before reading it, because get throws on a mismatch.
 */
#include "game/backend/PlayFabItem.h"

#include "game/backend/ksPlayFabUtils.h"

#include <limits>

using nlohmann::json;

namespace
{
std::string Text(const json& i_Object, const char* i_Key)
{
    const auto member = i_Object.find(i_Key);
    return member != i_Object.end() && member->is_string() ? member->get<std::string>() : std::string();
}
}

PlayFabItem::PlayFabItem(const json& i_Instance)
{
    if (!i_Instance.is_object())
        return;
    m_ItemId = Text(i_Instance, "ItemId");
    m_ItemInstanceId = Text(i_Instance, "ItemInstanceId");
    m_DisplayName = Text(i_Instance, "DisplayName");
    // MinValue counts as a text that gave no date, so the optional stays empty.
    if (auto date = i_Instance.find("PurchaseDate"); date != i_Instance.end() && date->is_string())
        if (DateTime parsed = ksPlayFabUtils::ParseDate(date->get<std::string>(), true); parsed != DateTime::MinValue())
            m_PurchaseDate = parsed;
    if (auto data = i_Instance.find("CustomData"); data != i_Instance.end() && data->is_object())
        for (const auto& [key, value] : data->items())
            m_CustomData[key] = value;
    if (auto uses = i_Instance.find("RemainingUses"); uses != i_Instance.end() && uses->is_number_integer())
    {
        // Read in 64 bits first, so that 3000000000 is seen to be too large for int32 and dropped,
        // not narrowed; the optional stays empty and isConsumable is false.
        const int64_t count = uses->get<int64_t>();
        if (count >= std::numeric_limits<int32_t>::min() && count <= std::numeric_limits<int32_t>::max())
            m_RemainingUses = static_cast<int32_t>(count);
    }
}
