#include "game/backend/economy/PlayFabItem.h"

#include "game/backend/data/ksPlayFabUtils.h"

#include <algorithm>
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
    if (auto date = i_Instance.find("PurchaseDate"); date != i_Instance.end() && date->is_string())
        if (DateTime parsed = ksPlayFabUtils::ParseDate(date->get<std::string>(), true); parsed != DateTime::MinValue())
            m_PurchaseDate = parsed;
    if (auto data = i_Instance.find("CustomData"); data != i_Instance.end() && data->is_object())
        for (const auto& [key, value] : data->items())
            m_CustomData[key] = value;
    if (auto uses = i_Instance.find("RemainingUses"); uses != i_Instance.end() && uses->is_number_integer())
    {
        const int64_t count = uses->get<int64_t>();
        if (count >= std::numeric_limits<int32_t>::min() && count <= std::numeric_limits<int32_t>::max())
            m_RemainingUses = static_cast<int32_t>(count);
    }
}

void PlayFabItem::Consume(int32_t i_Count)
{
    if (!m_RemainingUses)
        return;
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
    o_Value = value ? *value : json();
    return value != nullptr;
}
