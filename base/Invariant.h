#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text in one invariant culture (decimal point "."), the same on every machine.
namespace Invariant
{
// Shortest text that reads back to the same value; scientific notation ("1E+15", "1E-05")
// only for exponents of 15 and above or -5 and below, as the game's logs and files expect.
std::string FormatFloat(float i_Value);
std::string FormatDouble(double i_Value);
// Fixed number of decimals ("3.14"), rounding to nearest.
std::string FormatFixed(double i_Value, int i_Decimals);

// Whole-text parses: leading and trailing spaces allowed, nothing else.
std::optional<float> ParseFloat(std::string_view i_Text);
std::optional<double> ParseDouble(std::string_view i_Text);
std::optional<int32_t> ParseInt(std::string_view i_Text);
std::optional<int64_t> ParseInt64(std::string_view i_Text);

// Lenient parses of numbers written by people and by other clients: white space around the
// number, a leading or trailing sign, parentheses for a negative value, the decimal point, ","
// as a thousands separator anywhere in the integer digits ("8,5" is 85), an exponent and the
// generic currency sign (U+00A4) before or after. Overflow gives an infinity, as the other
// clients read it.
std::optional<float> ParseFloatAnyStyle(std::string_view i_Text);
std::optional<double> ParseDoubleAnyStyle(std::string_view i_Text);
}
