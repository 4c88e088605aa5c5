#include "game/core/text/StringUtils.h"

bool StringUtils::IsNullOrEmpty(std::string_view i_Text) { return i_Text.empty() || i_Text == s_NULL; }

int32_t StringUtils::GetHashCode(std::string_view i_Text)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : i_Text)
    {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

std::string StringUtils::TrimStart(std::string_view i_Target, std::string_view i_TrimString)
{
    if (i_TrimString.empty())
        return std::string(i_Target);
    while (i_Target.starts_with(i_TrimString))
        i_Target.remove_prefix(i_TrimString.size());
    return std::string(i_Target);
}

std::string StringUtils::TrimEnd(std::string_view i_Target, std::string_view i_TrimString)
{
    if (i_TrimString.empty())
        return std::string(i_Target);
    while (i_Target.ends_with(i_TrimString))
        i_Target.remove_suffix(i_TrimString.size());
    return std::string(i_Target);
}
