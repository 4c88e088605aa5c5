/*
 * Implements the placeholder test, a signed text hash and the repeated trimming of a marker.
 */
#include "game/core/text/StringUtils.h"

#include "base/Fnv.h"

bool StringUtils::IsNullOrEmpty(std::string_view i_Text) { return i_Text.empty() || i_Text == s_NULL; }

int32_t StringUtils::GetHashCode(std::string_view i_Text) { return static_cast<int32_t>(Fnv::Hash32(i_Text)); }

std::string StringUtils::TrimStart(std::string_view i_Target, std::string_view i_TrimString)
{
    // An empty marker matches every text and removes nothing, so the loop below would never end.
    if (i_TrimString.empty())
        return std::string(i_Target);
    // Removes whole markers only: "ababc" trimmed of "ab" gives "c".
    while (i_Target.starts_with(i_TrimString))
        i_Target.remove_prefix(i_TrimString.size());
    return std::string(i_Target);
}

std::string StringUtils::TrimEnd(std::string_view i_Target, std::string_view i_TrimString)
{
    if (i_TrimString.empty())
        return std::string(i_Target);
    // Likewise from the end: "xaaa" trimmed of "aa" leaves "xa".
    while (i_Target.ends_with(i_TrimString))
        i_Target.remove_suffix(i_TrimString.size());
    return std::string(i_Target);
}
