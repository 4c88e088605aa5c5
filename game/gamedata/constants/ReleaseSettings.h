#pragma once
#include <string>
#include <string_view>

namespace Kestrune
{
// Values that belong to a release rather than to the code (store addresses, offer-wall keys,
// signing settings), read once from the resource "Config/ReleaseSettings". The file in the
// repository holds placeholders; a release build replaces it.
class ReleaseSettings
{
public:
    static inline const std::string s_ResourcePath = "Config/ReleaseSettings";

    // The text at section.key; "" when the file, the section or the key is missing.
    static const std::string& Get(std::string_view i_Section, std::string_view i_Key);
};
}
