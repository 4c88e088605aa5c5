#pragma once
#include <string>

namespace Kestrune
{
// Keys of the local settings store.
struct Settings
{
    // Distance unit: 0 metres, any other value yards.
    static inline const std::string s_Meters = "Metri";
};
}
