#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Bytes as hexadecimal text, two digits a byte.
namespace Hex
{
enum class Case
{
    Lower,
    Upper
};

std::string Encode(const void* i_Data, size_t i_Size, Case i_Case = Case::Lower);
inline std::string Encode(std::string_view i_Bytes, Case i_Case = Case::Lower)
{
    return Encode(i_Bytes.data(), i_Bytes.size(), i_Case);
}
// Appends the two digits of one byte.
void AppendByte(std::string& o_Text, unsigned char i_Byte, Case i_Case = Case::Lower);

// The value of one digit (0-9, a-f, A-F), -1 for any other character.
int DigitValue(char i_Char);
// Nothing for text of odd length or with anything but digits; either case is read.
std::optional<std::string> Decode(std::string_view i_Text);
}
