/*
 * Turns single members of a back-end document into C++ values. A reader looks its member up
 * through Present, which treats null as missing, and hands the text to the matching parser. The
 * string, int, bool and date readers go through TextOrNothing and so refuse other JSON kinds,
 * while the float and colour readers also convert some of them. Wrong kinds throw, but malformed
 * number, boolean or date text gives the neutral value.
 */
#include "game/backend/data/ksPlayFabUtils.h"

#include "base/Invariant.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTimeFormat.h"
#include "game/core/math/ColorUtils.h"

namespace
{
// Compares with fixed ASCII characters, so the locale plays no part and negative char values,
// which std::isspace must not be given, are simply no space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The member, or nothing when the object, the key or the value is missing.
template <typename Json>
const Json* Present(const Json* i_Object, std::string_view i_Key)
{
    const Json* member = PlayFabUtils::FindMember(i_Object, i_Key);
    return member == nullptr || member->is_null() ? nullptr : member;
}

// Being noreturn, it lets ReadFloat end on this call without a return value.
template <typename Json>
[[noreturn]] void WrongKind(std::string_view i_Key, const Json& i_Value, const char* i_Expected)
{
    throw JsonReadError("[ksPlayFabUtils] \"" + std::string(i_Key) + "\" is a " + i_Value.type_name() + ", expected " + i_Expected);
}

// Points at the string inside the document, so nothing is copied and the pointer lasts only as
// long as the document. Null means missing; an empty text gives a valid pointer.
template <typename Json>
const std::string* TextOrNothing(const Json* i_Object, std::string_view i_Key)
{
    const Json* member = Present(i_Object, i_Key);
    if (member == nullptr)
        return nullptr;
    if (!member->is_string())
        WrongKind(i_Key, *member, "a text");
    return member->template get_ptr<const std::string*>();
}
}

// Checks the form before converting, so only an optional sign and digits reach
// Invariant::ParseInt. " -12 " is trimmed to "-12" and gives -12, while "1.5", "0x10" and "7a"
// give 0.
int32_t ksPlayFabUtils::ParseInt(std::string_view i_Text)
{
    std::string_view s = Trim(i_Text);
    std::string_view digits = s;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // Catches blank text and a lone sign.
    if (digits.empty())
        return 0;
    for (char c : digits)
        if (!IsDigit(c))
            return 0;
    // The sign was taken off the digits view only for the check; s still has it.
    return Invariant::ParseInt(s).value_or(0);
}

float ksPlayFabUtils::ParseFloat(std::string_view i_Text)
{
    // Read as every other client reads it, so a shared replay or title text means the same number.
    return Invariant::ParseFloatAnyStyle(i_Text).value_or(0.0f);
}

bool ksPlayFabUtils::ParseBool(std::string_view i_Text)
{
    const std::string_view s = Trim(i_Text);
    if (s.size() != 4)
        return false;
    static constexpr char kTrue[] = "true";
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'T' is 0x54 and becomes 0x74,
    // 't'. "TRUE" and "True" therefore match, while "1" and "false" have already failed on length.
    for (size_t i = 0; i < 4; ++i)
        if ((s[i] | 0x20) != kTrue[i])
            return false;
    return true;
}

DateTime ksPlayFabUtils::ParseDate(std::string_view i_Text, bool i_ToUniversal)
{
    const std::optional<DateTimeFormat::IsoDateTime> parsed = DateTimeFormat::ParseIso(i_Text);
    if (!parsed)
        return DateTime::MinValue();
    // Text without a zone stays in UTC even when the caller asked for local time.
    if (i_ToUniversal || !parsed->hasZone)
        return parsed->utc;
    // Widening to int64_t first keeps the product in 64 bits. With a device offset of 120 minutes,
    // 12:00+01:00 is 11:00 UTC and comes out as 13:00 local.
    const int64_t offset = int64_t{Clock::Current().LocalOffsetMinutes()} * 60 * DateTime::kTicksPerSecond;
    return DateTime{parsed->utc.ticks + offset, DateTimeKind::Local};
}

template <KsJson Json>
std::string ksPlayFabUtils::ReadString(const Json* i_Object, std::string_view i_Key)
{
    const std::string* text = TextOrNothing(i_Object, i_Key);
    return text != nullptr ? *text : std::string();
}

// The number has to arrive as text: "5" gives 5, but a JSON number 5 throws.
template <KsJson Json>
int32_t ksPlayFabUtils::ReadInt(const Json* i_Object, std::string_view i_Key)
{
    const std::string* text = TextOrNothing(i_Object, i_Key);
    return text != nullptr ? ParseInt(*text) : 0;
}

template <KsJson Json>
float ksPlayFabUtils::ReadFloat(const Json* i_Object, std::string_view i_Key)
{
    const Json* member = Present(i_Object, i_Key);
    if (member == nullptr)
        return 0.0f;
    if (member->is_string())
        return ParseFloat(member->template get_ref<const std::string&>());
    // Covers integers and fractions. Narrowing to float rounds large values, so 16777217 becomes
    // 16777216.
    if (member->is_number())
        return static_cast<float>(member->template get<double>());
    if (member->is_boolean())
        return member->template get<bool>() ? 1.0f : 0.0f;
    WrongKind(i_Key, *member, "a number or a text");
}

template <KsJson Json>
bool ksPlayFabUtils::ReadBool(const Json* i_Object, std::string_view i_Key)
{
    const std::string* text = TextOrNothing(i_Object, i_Key);
    return text != nullptr && ParseBool(*text);
}

// No JSON kind is refused here; whether the text is a colour is left to HexToColor.
template <KsJson Json>
Color ksPlayFabUtils::ReadColor(const Json* i_Object, std::string_view i_Key)
{
    const Json* member = Present(i_Object, i_Key);
    if (member == nullptr)
        return Color::white();
    if (member->is_string())
        return ColorUtils::HexToColor(member->template get_ref<const std::string&>());
    // Other kinds are read through their text form, as the document would print them.
    std::string text;
    if (member->is_boolean())
        text = member->template get<bool>() ? "True" : "False";
    else if (member->is_number_float())
        text = Invariant::FormatDouble(member->template get<double>());
    else
        text = member->dump();
    // A number is taken by its printed digits, not its value: 112233 becomes "112233", so red is
    // hex 11, green 22 and blue 33.
    return ColorUtils::HexToColor(text);
}

// A missing member and an unreadable date both give the minimum date, so callers cannot tell them
// apart.
template <KsJson Json>
DateTime ksPlayFabUtils::ReadDate(const Json* i_Object, std::string_view i_Key, bool i_ToUniversal)
{
    const std::string* text = TextOrNothing(i_Object, i_Key);
    return text != nullptr ? ParseDate(*text, i_ToUniversal) : DateTime::MinValue();
}

// Makes the readers defined above linkable from other files for each JSON type; a new reader
// template needs a line here.
#define KS_READERS_INSTANTIATE(Json)                                                             \
    template std::string ksPlayFabUtils::ReadString<Json>(const Json*, std::string_view);        \
    template int32_t ksPlayFabUtils::ReadInt<Json>(const Json*, std::string_view);               \
    template float ksPlayFabUtils::ReadFloat<Json>(const Json*, std::string_view);               \
    template bool ksPlayFabUtils::ReadBool<Json>(const Json*, std::string_view);                 \
    template Color ksPlayFabUtils::ReadColor<Json>(const Json*, std::string_view);               \
    template DateTime ksPlayFabUtils::ReadDate<Json>(const Json*, std::string_view, bool);

KS_READERS_INSTANTIATE(nlohmann::json)
KS_READERS_INSTANTIATE(nlohmann::ordered_json)
