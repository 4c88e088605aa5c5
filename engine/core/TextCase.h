#pragma once
#include <string>
#include <string_view>

// Upper and lower case of UTF-8 text by culture-independent rules: the same result on every
// device whatever its language. Covers ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic;
// other characters (and malformed bytes) are kept as they stand.
namespace TextCase
{
std::string ToUpperInvariant(std::string_view i_Text);
std::string ToLowerInvariant(std::string_view i_Text);
}
