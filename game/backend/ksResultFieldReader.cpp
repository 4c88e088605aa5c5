/*
 * Reads single members of a JSON answer into C++ values. Each keyed reader first looks its member
 * up through one shared helper, then applies its own rule for null, for a wrong kind and for text
 * that does not parse. The readers keep no state, so they can be called in any order. The longest
 * part is a hand-written parser for number texts, which ReadFloat uses for text members.
 */
#include "game/backend/ksResultFieldReader.h"

#include "engine/core/Invariant.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace
{
// A null pointer means no object or no such key, while a member holding JSON null is still
// returned; GetString relies on that difference. The pointer refers into the given object, so it
// lasts only as long as that object is alive and unchanged.
const nlohmann::json* Member(const nlohmann::json* i_Object, const char* i_Key)
{
    if (i_Object == nullptr || !i_Object->is_object())
        return nullptr;
    const auto found = i_Object->find(i_Key);
    return found == i_Object->end() ? nullptr : &*found;
}

// Being noreturn, it lets ReadFloat end in this call without a return statement.
[[noreturn]] void WrongKind(const char* i_Key, const char* i_Expected)
{
    throw std::runtime_error(std::string("\"") + i_Key + "\" is not " + i_Expected);
}

// Converting a double beyond the float range is undefined behaviour in C++, so such values are
// turned into an infinity of the same sign first: 1e39 gives infinity, -1e39 gives -infinity.
float ToFloat(double i_Value)
{
    if (std::isnan(i_Value))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(i_Value) > static_cast<double>(std::numeric_limits<float>::max()))
        return i_Value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(i_Value);
}
}

std::optional<std::string> ksResultFieldReader::GetString(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr)
        return std::string();
    // JSON null ends here too, as it is not a string, which keeps it apart from an absent key.
    if (!member->is_string())
        return std::nullopt;
    return member->get<std::string>();
}

std::string ksResultFieldReader::ReadString(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return {};
    if (!member->is_string())
        WrongKind(i_Key, "a text");
    return member->get<std::string>();
}

int ksResultFieldReader::GetInt(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr)
        return 0;
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would become -1 and pass the range check.
    if (member->is_number_unsigned())
    {
        const uint64_t value = member->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            throw std::overflow_error(std::string("\"") + i_Key + "\" is beyond 32 bits");
        return static_cast<int>(value);
    }
    // Reached by signed values only; -2147483648 still passes, -2147483649 throws.
    if (member->is_number_integer())
    {
        const int64_t value = member->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            throw std::overflow_error(std::string("\"") + i_Key + "\" is beyond 32 bits");
        return static_cast<int>(value);
    }
    // Null, text, booleans and fractional numbers end here, so 3.0 gives 0, not 3.
    return 0;
}

int ksResultFieldReader::ReadInt(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return 0;
    // Unlike GetInt, this refuses JSON numbers: 5 throws, "5" is read.
    if (!member->is_string())
        WrongKind(i_Key, "a text");
    return Invariant::ParseInt(member->get_ref<const std::string&>()).value_or(0);
}

float ksResultFieldReader::ReadFloat(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return 0.0f;
    // Text goes through the lenient parser, so a bad text gives 0 where an object or array throws.
    if (member->is_string())
        return ParseFloatText(member->get_ref<const std::string&>());
    if (member->is_number())
        return ToFloat(member->get<double>());
    if (member->is_boolean())
        return member->get<bool>() ? 1.0f : 0.0f;
    WrongKind(i_Key, "a number");
}

bool ksResultFieldReader::ReadBool(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return false;
    if (!member->is_string())
        WrongKind(i_Key, "a text");
    // The view points into the member's own string, so trimming and comparing copy nothing.
    std::string_view text = member->get_ref<const std::string&>();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Only the four letters of "true" count: " TRUE " gives true, while "1" and "yes" give false.
    if (text.size() != 4)
        return false;
    const char* expected = "true";
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != expected[i])
            return false;
    return true;
}

const nlohmann::json* ksResultFieldReader::ReadJsonArray(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return nullptr;
    // An empty array passes and is returned as such, so callers can tell it from a missing one.
    if (!member->is_array())
        WrongKind(i_Key, "an array");
    return member;
}

// The result is borrowed from i_Object and must not be freed or kept beyond it.
const nlohmann::json* ksResultFieldReader::ReadJsonObject(const nlohmann::json* i_Object, const char* i_Key)
{
    const nlohmann::json* member = Member(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return nullptr;
    if (!member->is_object())
        WrongKind(i_Key, "an object");
    return member;
}

// Strips white space, currency sign and number sign from the outside in, copies the rest without
// group separators, and hands that to from_chars. "(1,234.5)" becomes "1234.5" with the negative
// flag set, giving -1234.5.
float ksResultFieldReader::ParseFloatText(std::string_view i_Text)
{
    static constexpr std::string_view s_Currency = "\xC2\xA4"; // the invariant culture's generic sign
    std::string_view s = i_Text;
    // The casts to unsigned char are needed because isspace is undefined for negative char values,
    // which UTF-8 bytes can be.
    const auto trim = [&] {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
    };
    // Removes at most one currency sign per call, then trims the space it may have left. It runs
    // again after each sign is stripped, so the currency may stand outside or inside it.
    const auto dropCurrency = [&] {
        if (s.starts_with(s_Currency))
            s.remove_prefix(s_Currency.size());
        else if (s.ends_with(s_Currency))
            s.remove_suffix(s_Currency.size());
        trim();
    };
    trim();
    dropCurrency();
    bool negative = false;
    bool signed_ = false;
    // Parentheses count as the sign, so a second one inside is not stripped: "(-5)" fails the
    // first-character check below and gives 0.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')')
    {
        negative = signed_ = true;
        s = s.substr(1, s.size() - 2);
        trim();
        dropCurrency();
    }
    if (!signed_ && !s.empty() && (s.front() == '+' || s.front() == '-'))
    {
        negative = s.front() == '-';
        signed_ = true;
        s.remove_prefix(1);
        trim();
        dropCurrency();
    }
    // A trailing sign is accepted only without a leading one: "5-" gives -5, but "-5-" keeps its
    // last character and gives 0.
    if (!signed_ && !s.empty() && (s.back() == '+' || s.back() == '-'))
    {
        negative = s.back() == '-';
        s.remove_suffix(1);
        trim();
        dropCurrency();
    }
    // Group separators may stand anywhere in the integral part; the rest must be plain.
    std::string digits;
    bool seenDigit = false;
    size_t i = 0;
    // A comma needs a digit before it: "1,2,3" gives 123, while ",5" stops here and is refused by
    // the next loop.
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == ',' && seenDigit)); ++i)
    {
        if (s[i] != ',')
        {
            digits += s[i];
            seenDigit = true;
        }
    }
    // Commas are no longer allowed from here on, so "1.5,0" gives 0. Refusing other letters also
    // keeps from_chars from accepting "inf" or "nan".
    for (; i < s.size(); ++i)
    {
        const char c = s[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return 0.0f;
        digits += c;
    }
    // Catches empty text and a leftover leading sign, as in "--5".
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return 0.0f;
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up; "1e" stops after the 1 and gives 0.
    if (ptr != digits.data() + digits.size())
        return 0.0f;
    // from_chars leaves value untouched when out of range, so the result is chosen here: "1e99"
    // gives infinity, "1e-99" gives 0.
    if (ec == std::errc::result_out_of_range)
    {
        // Too large gives infinity, too small gives 0, as the platform's parser does.
        const size_t exponent = digits.find_first_of("eE");
        const bool tiny = exponent != std::string::npos && exponent + 1 < digits.size() && digits[exponent + 1] == '-';
        value = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    }
    else if (ec != std::errc())
        return 0.0f;
    return negative ? -value : value;
}
