#pragma once
#include "game/gamedata/constants/CurrencyType.h"

#include <cstdint>
#include <string>

// An entry of the coin store ("CreditShop2"): an amount of one currency for a price in bucks.
class ksTDCreditShopEntry
{
public:
    explicit ksTDCreditShopEntry(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    const std::string& iconName() const { return m_IconName; }
    void SetIconName(std::string i_Value) { m_IconName = std::move(i_Value); }
    int32_t quantity() const { return m_Quantity; }
    void SetQuantity(int32_t i_Value) { m_Quantity = i_Value; }
    Kestrune::CurrencyType currencyType() const { return m_CurrencyType; }
    void SetCurrencyType(Kestrune::CurrencyType i_Value) { m_CurrencyType = i_Value; }
    // Price of a coin entry, in bucks.
    int32_t priceValue() const { return m_PriceValue; }
    void SetPriceValue(int32_t i_Value) { m_PriceValue = i_Value; }
    bool showDiscount() const { return m_ShowDiscount; }
    void SetShowDiscount(bool i_Value) { m_ShowDiscount = i_Value; }

private:
    std::string m_Id;
    std::string m_IconName;
    int32_t m_Quantity = 0;
    Kestrune::CurrencyType m_CurrencyType = Kestrune::CurrencyType::None;
    int32_t m_PriceValue = 0;
    bool m_ShowDiscount = false;
};
