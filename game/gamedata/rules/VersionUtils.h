#pragma once
#include <string_view>

namespace Kestrune
{
// Dotted version texts compared piece by piece as whole numbers.
class VersionUtils
{
public:
    // True when the current version is at least the required one. An empty requirement always
    // passes; a missing or empty piece counts -1 (so 1.2 is below 1.2.0), a piece that is not a
    // whole number counts 0.
    static bool CheckVersion(std::string_view i_CurrentVersion, std::string_view i_RequiredVersion);
};
}
