#pragma once
#include <cstddef>
#include <string_view>

// Copying, comparing, printing and destroying a parsed JSON value recurse once a level, so
// text from outside is measured before it is parsed.
namespace JsonDepth
{
// True when no array or object in the JSON text nests deeper than i_Limit. Brackets inside
// strings do not count; the text need not be valid JSON.
bool Within(std::string_view i_Text, size_t i_Limit);
}
