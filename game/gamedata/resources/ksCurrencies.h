#pragma once
#include "game/gamedata/resources/ksCurrencyData.h"

#include <map>
#include <string_view>

// The currencies' icons by currency, from the currency database.
class ksCurrencies
{
public:
    // Fills the table from the database at the path: one record per entry with a currency and
    // a descriptor (of two entries for one currency the first is kept). A missing database
    // leaves the table empty.
    void Initialize(std::string_view i_Path);

    const ksCurrencyData* GetCurrencyData(Kestrune::CurrencyType i_Currency) const
    {
        const auto found = m_Currencies.find(i_Currency);
        return found == m_Currencies.end() ? nullptr : &found->second;
    }
    bool TryGetCurrencyData(Kestrune::CurrencyType i_Currency, const ksCurrencyData*& o_Data) const
    {
        o_Data = GetCurrencyData(i_Currency);
        return o_Data != nullptr;
    }
    int currencyCount() const { return static_cast<int>(m_Currencies.size()); }

private:
    std::map<Kestrune::CurrencyType, ksCurrencyData> m_Currencies;
};
