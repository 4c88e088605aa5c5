#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (A-Z a-z 0-9 + /, "=" fill, no line breaks).
namespace Base64
{
std::string Encode(const void* i_Data, size_t i_Size);
inline std::string Encode(std::string_view i_Bytes) { return Encode(i_Bytes.data(), i_Bytes.size()); }
// The URL-safe alphabet ("-" and "_" for "+" and "/") without "=" fill, as signed tokens use.
std::string EncodeUrl(std::string_view i_Bytes);
// Nothing for text that is not standard Base64; ASCII white space between groups is skipped.
// Texts that would decode to more than i_MaxBytes are refused without decoding.
std::optional<std::vector<uint8_t>> Decode(std::string_view i_Text, size_t i_MaxBytes = SIZE_MAX);
}
