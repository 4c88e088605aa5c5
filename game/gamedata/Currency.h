#pragma once
#include "game/gamedata/constants/CurrencyType.h"

#include <string>
#include <string_view>

namespace Kestrune
{
// Codes of the two virtual currencies on the back end.
class Currency
{
public:
    static inline const std::string s_CoinsCode = "01";
    static inline const std::string s_BucksCode = "02";

    // "01" for Coins, "02" for Bucks, "" otherwise.
    static std::string GetCurrencyCode(CurrencyType i_Type);
    // Coins for exactly "01", Bucks for exactly "02", None otherwise.
    static CurrencyType GetCurrencyType(std::string_view i_Code);
    // By the start of the name in any case: "buck..." Bucks, "coin..." Coins, else None.
    static CurrencyType GetCurrencyTypeByName(std::string_view i_Name);
};
}
