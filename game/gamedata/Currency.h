#pragma once
#include <string>

namespace Kestrune
{
// Codes of the two virtual currencies on the back end.
class Currency
{
public:
    static inline const std::string s_CoinsCode = "01";
    static inline const std::string s_BucksCode = "02";
};
}
