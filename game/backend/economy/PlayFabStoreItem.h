#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// One catalogue item of a downloaded store, with its prices and its place in the store.
class PlayFabStoreItem
{
public:
    // No item: id "" at position 0.
    PlayFabStoreItem() = default;
    // At position 0 with no prices.
    explicit PlayFabStoreItem(std::string i_ItemId) : m_ItemId(std::move(i_ItemId)) {}
    // One item of the service's store list; null gives the empty item. The position is absent
    // when the service gives none. A member of the wrong kind, or a position or price that is
    // not a whole number within 32 unsigned bits, throws JsonReadError.
    static PlayFabStoreItem FromServiceItem(const nlohmann::json& i_Item);

    const std::string& itemId() const { return m_ItemId; }
    const nlohmann::json& customData() const { return m_CustomData; }
    std::optional<uint32_t> displayPosition() const { return m_DisplayPosition; }
    int realCurrencyPriceCount() const { return static_cast<int>(m_RealCurrencyPrices.size()); }
    int virtualCurrencyPriceCount() const { return static_cast<int>(m_VirtualCurrencyPrices.size()); }

    void SetCustomData(nlohmann::json i_CustomData) { m_CustomData = std::move(i_CustomData); }
    void SetDisplayPosition(std::optional<uint32_t> i_Position) { m_DisplayPosition = i_Position; }
    void SetRealCurrencyPrice(const std::string& i_Code, uint32_t i_Price) { m_RealCurrencyPrices[i_Code] = i_Price; }
    void SetVirtualCurrencyPrice(const std::string& i_Code, uint32_t i_Price) { m_VirtualCurrencyPrices[i_Code] = i_Price; }
    bool HasRealCurrencyPrice(const std::string& i_Code) const { return m_RealCurrencyPrices.contains(i_Code); }
    bool HasVirtualCurrencyPrice(const std::string& i_Code) const { return m_VirtualCurrencyPrices.contains(i_Code); }
    // 0 for a code without a price.
    uint32_t GetRealCurrencyPrice(const std::string& i_Code) const;
    uint32_t GetVirtualCurrencyPrice(const std::string& i_Code) const;
    bool TryGetRealCurrencyPrice(const std::string& i_Code, uint32_t& o_Price) const;
    bool TryGetVirtualCurrencyPrice(const std::string& i_Code, uint32_t& o_Price) const;

private:
    std::string m_ItemId;
    nlohmann::json m_CustomData;
    std::optional<uint32_t> m_DisplayPosition = 0u;
    std::map<std::string, uint32_t> m_RealCurrencyPrices;
    std::map<std::string, uint32_t> m_VirtualCurrencyPrices;
};
