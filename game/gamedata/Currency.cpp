/*
 * Maps the two currencies to their codes and back, and recognises them by name; unknown input
 * gives an empty code or None instead of an error.
 */
#include "game/gamedata/Currency.h"

#include "engine/core/TextCase.h"

namespace Kestrune
{
std::string Currency::GetCurrencyCode(CurrencyType i_Type)
{
    switch (i_Type)
    {
    case CurrencyType::Coins:
        return s_CoinsCode;
    case CurrencyType::Bucks:
        return s_BucksCode;
    default:
        return "";
    }
}

CurrencyType Currency::GetCurrencyType(std::string_view i_Code)
{
    if (i_Code == s_CoinsCode)
        return CurrencyType::Coins;
    if (i_Code == s_BucksCode)
        return CurrencyType::Bucks;
    return CurrencyType::None;
}

CurrencyType Currency::GetCurrencyTypeByName(std::string_view i_Name)
{
    // Lowering the case first lets the prefix tests accept "Bucks", "BUCK" or "buck_pack" alike.
    const std::string name = TextCase::ToLowerInvariant(i_Name);
    if (name.starts_with("buck"))
        return CurrencyType::Bucks;
    if (name.starts_with("coin"))
        return CurrencyType::Coins;
    return CurrencyType::None;
}
}
