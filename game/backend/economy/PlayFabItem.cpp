/*
 * Builds an inventory item from the service's JSON and keeps its count of uses and its custom
 * data. The constructor reads each member through Member, which treats absent and null alike and
 * throws on a wrong kind, so a malformed answer yields no half-filled item. Whether RemainingUses
 * was present decides if the item is consumable or durable.
 */
#include "game/backend/economy/PlayFabItem.h"

#include "game/backend/data/JsonReadError.h"
#include "game/backend/data/ksPlayFabUtils.h"

#include <algorithm>
#include <limits>

using nlohmann::json;

namespace
{
// A member of an item instance: nothing when absent or null; a member of another kind makes the
// whole answer malformed.
const json* Member(const json& i_Object, const char* i_Key, json::value_t i_Kind, const char* i_KindName)
{
    const auto member = i_Object.find(i_Key);
    if (member == i_Object.end() || member->is_null())
        return nullptr;
    // The JSON library gives parsed non-negative integers a separate unsigned kind, so comparing
    // kinds alone would reject a plain 5.
    const bool integer = i_Kind == json::value_t::number_integer && member->is_number_integer();
    if (!integer && member->type() != i_Kind)
        throw JsonReadError(std::string("the item member ") + i_Key + " is not " + i_KindName);
    return &*member;
}

std::string Text(const json& i_Object, const char* i_Key)
{
    const json* member = Member(i_Object, i_Key, json::value_t::string, "a text");
    return member ? member->get<std::string>() : std::string();
}
}

PlayFabItem::PlayFabItem(const json& i_Instance)
{
    // Anything but an object leaves the defaults: empty ids and no use count, hence a durable
    // item.
    if (!i_Instance.is_object())
        return;
    m_ItemId = Text(i_Instance, "ItemId");
    m_ItemInstanceId = Text(i_Instance, "ItemInstanceId");
    m_DisplayName = Text(i_Instance, "DisplayName");
    // A date that parses to MinValue counts as no date, and the field stays empty.
    if (const json* date = Member(i_Instance, "PurchaseDate", json::value_t::string, "a text"))
        if (DateTime parsed = ksPlayFabUtils::ParseDate(date->get<std::string>(), true); parsed != DateTime::MinValue())
            m_PurchaseDate = parsed;
    if (const json* data = Member(i_Instance, "CustomData", json::value_t::object, "an object"))
        for (const auto& [key, value] : data->items())
            m_CustomData[key] = value;
    if (const json* uses = Member(i_Instance, "RemainingUses", json::value_t::number_integer, "an integer"))
    {
        // Unsigned values are compared as unsigned, since 18446744073709551615 read as a signed
        // 64-bit number would become -1 and seem to fit.
        const bool fits = uses->is_number_unsigned() ? uses->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                                     : uses->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                           uses->get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits)
            throw JsonReadError("the item member RemainingUses does not fit 32 bits");
        m_RemainingUses = static_cast<int32_t>(uses->get<int64_t>());
    }
}

void PlayFabItem::Consume(int32_t i_Count)
{
    if (!m_RemainingUses)
        return;
    // Worked out in 64 bits, then clamped: 3 uses less 5 gives -2, kept as 0. A negative count
    // adds uses, up to the 32-bit maximum.
    const int64_t left = int64_t{*m_RemainingUses} - i_Count;
    m_RemainingUses = static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

const json* PlayFabItem::GetCustomData(const std::string& i_Key) const
{
    auto found = m_CustomData.find(i_Key);
    return found == m_CustomData.end() ? nullptr : &found->second;
}

bool PlayFabItem::TryGetCustomData(const std::string& i_Key, json& o_Value) const
{
    const json* value = GetCustomData(i_Key);
    // A missing key writes JSON null, the same as a stored null; only the result tells them apart.
    o_Value = value ? *value : json();
    return value != nullptr;
}
