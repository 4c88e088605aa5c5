#include "base/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Invariant
{
namespace
{
template <typename F>
std::string FormatShortest(F i_Value)
{
    if (std::isnan(i_Value))
        return "NaN";
    if (std::isinf(i_Value))
        return i_Value > 0 ? "Infinity" : "-Infinity";
    if (i_Value == 0)
        return std::signbit(i_Value) ? "-0" : "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf), i_Value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    // sci is "-d.ddde+XX": split into sign, digits and exponent.
    const bool negative = sci[0] == '-';
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent <= -5)
    {
        out += digits[0];
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof(expText), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + expText;
    }
    if (exponent < 0)
        return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits)
        return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view i_Text)
{
    std::string_view s = Trim(i_Text);
    if (!s.empty() && s.front() == '+')
    {
        s.remove_prefix(1);
        // from_chars takes a '-' of its own: "+-5" is not a number.
        if (!s.empty() && s.front() == '-')
            return std::nullopt;
    }
    if (s.empty())
        return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return value;
}
}

std::string FormatFloat(float i_Value) { return FormatShortest(i_Value); }
std::string FormatDouble(double i_Value) { return FormatShortest(i_Value); }

std::string FormatFixed(double i_Value, int i_Decimals)
{
    // to_chars would write "nan" and "inf"; the invariant names are "NaN" and "Infinity".
    if (!std::isfinite(i_Value))
        return FormatShortest(i_Value);
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof(buf), i_Value, std::chars_format::fixed, i_Decimals < 0 ? 0 : i_Decimals);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : FormatShortest(i_Value);
}

std::optional<float> ParseFloat(std::string_view i_Text) { return ParseWhole<float>(i_Text); }
std::optional<double> ParseDouble(std::string_view i_Text) { return ParseWhole<double>(i_Text); }
std::optional<int32_t> ParseInt(std::string_view i_Text) { return ParseWhole<int32_t>(i_Text); }
std::optional<int64_t> ParseInt64(std::string_view i_Text) { return ParseWhole<int64_t>(i_Text); }
}
