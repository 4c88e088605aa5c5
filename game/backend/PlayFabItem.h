#pragma once
#include "engine/time/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// One item of the player's inventory, as the service's item instance describes it.
class PlayFabItem
{
public:
    PlayFabItem() = default;
    // Members of the wrong kind are left at their defaults.
    explicit PlayFabItem(const nlohmann::json& i_Instance);

    const std::string& itemId() const { return m_ItemId; }
    const std::string& itemInstanceId() const { return m_ItemInstanceId; }
    int customDataCount() const { return static_cast<int>(m_CustomData.size()); }
    std::optional<DateTime> purchaseDate() const { return m_PurchaseDate; }
    const std::string& displayName() const { return m_DisplayName; }
    std::optional<int32_t> remainingUses() const { return m_RemainingUses; }
    bool isConsumable() const { return m_RemainingUses.has_value(); }

private:
    std::string m_ItemId;
    std::string m_ItemInstanceId;
    std::map<std::string, nlohmann::json> m_CustomData;
    std::optional<DateTime> m_PurchaseDate;
    std::string m_DisplayName;
    std::optional<int32_t> m_RemainingUses; // present for consumable items
};
