#include "base/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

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

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    return true;
}

template <typename F>
std::optional<F> ParseAnyStyle(std::string_view i_Text)
{
    static constexpr std::string_view kCurrency = "\xC2\xA4";
    enum : unsigned { Sign = 1, Parens = 2, Digits = 4, Decimal = 8, Currency = 16 };
    unsigned state = 0;
    bool negative = false;
    bool currencyLeft = true;
    size_t p = 0;
    const size_t n = i_Text.size();
    auto at = [&](size_t i) { return i < n ? i_Text[i] : '\0'; };

    // Leading part: white space, one sign or an opening parenthesis, one currency sign. White
    // space after a sign is taken only once a currency sign has been seen (a currency sign between them lets it through, as other clients allow).
    for (;;)
    {
        const char c = at(p);
        if (IsWhite(c) && !((state & Sign) != 0 && (state & Currency) == 0))
        {
            ++p;
            continue;
        }
        if ((state & Sign) == 0 && (c == '+' || c == '-'))
        {
            state |= Sign;
            negative = c == '-';
        }
        else if ((state & Sign) == 0 && c == '(')
        {
            state |= Sign | Parens;
            negative = true;
        }
        else if (currencyLeft && i_Text.substr(p).starts_with(kCurrency))
        {
            state |= Currency;
            currencyLeft = false;
            p += kCurrency.size();
            continue;
        }
        else
            break;
        ++p;
    }

    // Digits, one decimal point, and thousands separators among the integer digits; the
    // separators carry no meaning and are dropped.
    std::string number;
    for (;;)
    {
        const char c = at(p);
        if (IsDigit(c))
        {
            state |= Digits;
            number += c;
        }
        else if (c == '.' && (state & Decimal) == 0)
        {
            state |= Decimal;
            number += c;
        }
        else if (c == ',' && (state & Digits) != 0 && (state & Decimal) == 0)
        {
        }
        else
            break;
        ++p;
    }
    if ((state & Digits) == 0)
    {
        // The names of the values that are not numbers, as the formatter writes them.
        const std::string_view whole = Trim(i_Text);
        if (EqualsNoCase(whole, "NaN"))
            return std::numeric_limits<F>::quiet_NaN();
        if (EqualsNoCase(whole, "Infinity") || EqualsNoCase(whole, "+Infinity"))
            return std::numeric_limits<F>::infinity();
        if (EqualsNoCase(whole, "-Infinity"))
            return -std::numeric_limits<F>::infinity();
        return std::nullopt;
    }

    // An exponent needs its digits; without them the "e" is left for the trailing part to refuse.
    if (at(p) == 'e' || at(p) == 'E')
    {
        size_t q = p + 1;
        std::string exponent = "e";
        if (at(q) == '+' || at(q) == '-')
            exponent += i_Text[q++];
        if (IsDigit(at(q)))
        {
            // A huge exponent only decides between infinity and zero.
            while (IsDigit(at(q)))
            {
                if (exponent.size() < 8)
                    exponent += i_Text[q];
                ++q;
            }
            number += exponent;
            p = q;
        }
    }

    // Trailing part: white space, a sign when none came first, the closing parenthesis, the
    // currency sign when none came first.
    for (;;)
    {
        const char c = at(p);
        if (IsWhite(c))
            ++p;
        else if ((state & Sign) == 0 && (c == '+' || c == '-'))
        {
            state |= Sign;
            negative = c == '-';
            ++p;
        }
        else if (c == ')' && (state & Parens) != 0)
        {
            state &= ~static_cast<unsigned>(Parens);
            ++p;
        }
        else if (currencyLeft && i_Text.substr(p).starts_with(kCurrency))
        {
            currencyLeft = false;
            p += kCurrency.size();
        }
        else
            break;
    }
    if (p != n || (state & Parens) != 0)
        return std::nullopt;

    F value{};
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range)
    {
        // Too large gives an infinity, too small a zero: the order of magnitude is the position
        // of the first significant digit against the point, moved by the exponent.
        const size_t e = number.find('e');
        const std::string_view mantissa = std::string_view(number).substr(0, e);
        const size_t point = std::min(mantissa.find('.'), mantissa.size());
        const size_t first = mantissa.find_first_of("123456789");
        long magnitude = static_cast<long>(point) - static_cast<long>(first);
        if (first > point)
            magnitude += 1;
        if (e != std::string::npos)
            magnitude += std::strtol(number.c_str() + e + 1, nullptr, 10);
        value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F{0};
    }
    else if (ec != std::errc() || ptr != number.data() + number.size())
        return std::nullopt;
    return negative ? -value : value;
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
std::optional<float> ParseFloatAnyStyle(std::string_view i_Text) { return ParseAnyStyle<float>(i_Text); }
std::optional<double> ParseDoubleAnyStyle(std::string_view i_Text) { return ParseAnyStyle<double>(i_Text); }
}
