#pragma once
#include "engine/time/DateTime.h"
#include "game/backend/data/JsonReadError.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

// One item of the player's inventory, as the service's item instance describes it.
class PlayFabItem
{
public:
    PlayFabItem() = default;
    // A member of the wrong kind throws JsonReadError: the answer it came in is malformed.
    explicit PlayFabItem(const nlohmann::json& i_Instance);

    const std::string& itemId() const { return m_ItemId; }
    const std::string& itemInstanceId() const { return m_ItemInstanceId; }
    int customDataCount() const { return static_cast<int>(m_CustomData.size()); }
    std::optional<DateTime> purchaseDate() const { return m_PurchaseDate; }
    const std::string& displayName() const { return m_DisplayName; }
    std::optional<int32_t> remainingUses() const { return m_RemainingUses; }
    bool isConsumable() const { return m_RemainingUses.has_value(); }
    bool isDurable() const { return !m_RemainingUses.has_value(); }

    void SetPurchaseDate(std::optional<DateTime> i_Date) { m_PurchaseDate = i_Date; }
    void SetDisplayName(std::string i_DisplayName) { m_DisplayName = std::move(i_DisplayName); }
    // Uses the count up, never below 0; a durable item is unchanged.
    void Consume(int32_t i_Count);

    bool HasCustomData(const std::string& i_Key) const { return m_CustomData.contains(i_Key); }
    void SetCustomData(const std::string& i_Key, nlohmann::json i_Value) { m_CustomData[i_Key] = std::move(i_Value); }
    // The value under the key; nothing when the key is missing.
    const nlohmann::json* GetCustomData(const std::string& i_Key) const;
    bool TryGetCustomData(const std::string& i_Key, nlohmann::json& o_Value) const;
    // Typed reads: a missing key gives false and T's default value; a value of another type
    // throws JsonReadError.
    template <typename T>
    T GetCustomData(const std::string& i_Key) const
    {
        T value{};
        TryGetCustomData<T>(i_Key, value);
        return value;
    }
    template <typename T>
    bool TryGetCustomData(const std::string& i_Key, T& o_Value) const
    {
        o_Value = T{};
        const nlohmann::json* value = GetCustomData(i_Key);
        if (!value)
            return false;
        if (!IsOfType<T>(*value))
            throw JsonReadError("the item's custom data \"" + i_Key + "\" is not of the type asked for");
        o_Value = value->get<T>();
        return true;
    }

private:
    // Exact kinds only: a number is not read as a text, nor a fraction as an integer.
    template <typename T>
    static bool IsOfType(const nlohmann::json& i_Value)
    {
        if constexpr (std::is_same_v<T, nlohmann::json>)
            return true;
        else if constexpr (std::is_same_v<T, std::string>)
            return i_Value.is_string();
        else if constexpr (std::is_same_v<T, bool>)
            return i_Value.is_boolean();
        else if constexpr (std::is_integral_v<T>)
        {
            if (i_Value.is_number_unsigned())
                return i_Value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
            return i_Value.is_number_integer() && std::is_signed_v<T> && i_Value.get<int64_t>() >= std::numeric_limits<T>::min() &&
                   i_Value.get<int64_t>() <= std::numeric_limits<T>::max();
        }
        else if constexpr (std::is_floating_point_v<T>)
            return i_Value.is_number();
        else
            static_assert(std::is_same_v<T, void>, "custom data is read as JSON, text, a boolean or a number");
    }

    std::string m_ItemId;
    std::string m_ItemInstanceId;
    std::map<std::string, nlohmann::json> m_CustomData;
    std::optional<DateTime> m_PurchaseDate;
    std::string m_DisplayName;
    std::optional<int32_t> m_RemainingUses; // present for consumable items
};
