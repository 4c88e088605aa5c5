/*
 * Cuts texts around markers by position; an empty result may also mean that the marker was found
 * but nothing lay there.
 */
#include "game/core/text/SubstringExtensions.h"

std::string SubstringExtensions::Between(std::string_view i_Value, std::string_view i_A, std::string_view i_B)
{
    // Takes the widest span: "a[b]c]d" with "[" and "]" gives start 2 and last 5, hence "b]c".
    const size_t first = i_Value.find(i_A);
    const size_t last = i_Value.rfind(i_B);
    if (first == std::string_view::npos || last == std::string_view::npos)
        return "";
    const size_t start = first + i_A.size();
    // Stops last - start from wrapping round when the end marker comes first.
    if (last <= start)
        return "";
    return std::string(i_Value.substr(start, last - start));
}

std::string SubstringExtensions::Before(std::string_view i_Value, std::string_view i_A)
{
    const size_t position = i_Value.find(i_A);
    if (position == std::string_view::npos)
        return "";
    return std::string(i_Value.substr(0, position));
}

std::string SubstringExtensions::After(std::string_view i_Value, std::string_view i_A)
{
    // Searches from the end, so "a/b/c" with "/" gives "c", whereas Before gives "a".
    const size_t position = i_Value.rfind(i_A);
    if (position == std::string_view::npos)
        return "";
    return std::string(i_Value.substr(position + i_A.size()));
}
