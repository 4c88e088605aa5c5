#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base64 in its two alphabets, strict both ways: a text decodes only when it is exactly what
// the encoder would have written for some bytes (right fill, unused bits zero).
namespace Base64
{
// Standard Base64 (A-Z a-z 0-9 + /, "=" fill, no line breaks).
std::string Encode(const void* i_Data, size_t i_Size);
inline std::string Encode(std::string_view i_Bytes) { return Encode(i_Bytes.data(), i_Bytes.size()); }
// Nothing for text that is not standard Base64 with its "=" fill; ASCII white space between
// symbols is skipped. Texts that would decode to more than i_MaxBytes are refused without decoding.
std::optional<std::vector<uint8_t>> Decode(std::string_view i_Text, size_t i_MaxBytes = SIZE_MAX);

// The URL-safe alphabet ("-" and "_" for "+" and "/") without "=" fill, as signed tokens use.
std::string EncodeUrl(std::string_view i_Bytes);
// Nothing for text that is not unpadded URL-safe Base64 (no fill, no white space).
std::optional<std::string> DecodeUrl(std::string_view i_Text, size_t i_MaxBytes = SIZE_MAX);
}
