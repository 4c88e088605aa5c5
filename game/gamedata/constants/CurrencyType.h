/*
 * Tells the two currencies apart, with None as zero value.
 */
#pragma once

namespace Kestrune
{
enum class CurrencyType
{
    None = 0,
    Coins = 1,
    Bucks = 2,
};
}
