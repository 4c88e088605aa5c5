/*
 * Parses back-end text into JSON and reads typed members out of it. DeserializeObject yields the
 * root value, and the readers then take a pointer to an object and look the member up through
 * FindMember, so an absent object and an absent member look alike. Returned Json pointers point
 * into the caller's document and last only as long as it stays unchanged.
 */
#include "game/backend/data/PlayFabUtils.h"

#include "engine/core/JsonInput.h"

#include <limits>

namespace
{
// Shared by ReadJsonArray and ReadJsonObject. Null is let through as absent before the kind is
// compared. The kind name carries its own article because it ends the message, as in "is a string,
// not an array".
template <typename Json>
const Json* ReadKind(const Json* i_Object, std::string_view i_Key, typename Json::value_t i_Kind, const char* i_KindName)
{
    const Json* member = PlayFabUtils::FindMember(i_Object, i_Key);
    if (member == nullptr || member->is_null())
        return nullptr;
    if (member->type() != i_Kind)
        throw JsonReadError("[PlayFabUtils] member \"" + std::string(i_Key) + "\" is a " + member->type_name() + ", not " +
                            i_KindName);
    return member;
}
}

std::optional<nlohmann::json> PlayFabUtils::DeserializeObject(std::string_view i_Text, JsonKind i_Kind)
{
    // Deeper nesting counts as malformed: copying and printing a value recurse once a level.
    nlohmann::json value = JsonInput::Parse(i_Text);
    // Parse reports bad text through a discarded value. Without this test it would fall through to
    // the kind check and be reported as a value of the wrong kind.
    if (value.is_discarded())
        throw JsonReadError("[PlayFabUtils] text is not valid JSON");
    if (value.is_null())
        return std::nullopt;
    const bool kindMatches = i_Kind == JsonKind::Object ? value.is_object() : value.is_array();
    if (!kindMatches)
        throw JsonReadError(std::string("[PlayFabUtils] JSON value is a ") + value.type_name() + ", not " +
                            (i_Kind == JsonKind::Object ? "an object" : "an array"));
    return value;
}

template <KsJson Json>
bool PlayFabUtils::TryGetInt(const Json* i_Object, std::string_view i_Key, int32_t& o_Value)
{
    // Set before any exit, so a false return or a throw leaves 0 and not the caller's old value.
    o_Value = 0;
    const Json* member = FindMember(i_Object, i_Key);
    if (member == nullptr || !member->is_number_integer())
        return false;
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Unsigned values are checked in their own type. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range check.
    if (member->is_number_unsigned())
    {
        const uint64_t value = member->template get<uint64_t>();
        if (value > static_cast<uint64_t>(kMax))
            throw JsonReadError("[PlayFabUtils] member \"" + std::string(i_Key) + "\" does not fit 32 bits");
        o_Value = static_cast<int32_t>(value);
        return true;
    }
    // Both limits are allowed: -2147483648 is returned, -2147483649 throws.
    const int64_t value = member->template get<int64_t>();
    if (value < kMin || value > kMax)
        throw JsonReadError("[PlayFabUtils] member \"" + std::string(i_Key) + "\" does not fit 32 bits");
    o_Value = static_cast<int32_t>(value);
    return true;
}

// A stored 0 and an absent member give the same result here; an integer outside 32 bits still
// throws.
template <KsJson Json>
int32_t PlayFabUtils::GetInt(const Json* i_Object, std::string_view i_Key)
{
    int32_t value = 0;
    return TryGetInt(i_Object, i_Key, value) ? value : 0;
}

template <KsJson Json>
bool PlayFabUtils::TryGetString(const Json* i_Object, std::string_view i_Key, std::optional<std::string>& o_Text)
{
    o_Text = std::string();
    const Json* member = FindMember(i_Object, i_Key);
    if (member == nullptr)
        return false;
    if (member->is_string())
        o_Text = member->template get<std::string>();
    else
        o_Text.reset();
    return true;
}

// TryGetString overwrites the local value, so an absent member gives "" while a null or non-text
// member gives nothing.
template <KsJson Json>
std::optional<std::string> PlayFabUtils::GetString(const Json* i_Object, std::string_view i_Key)
{
    std::optional<std::string> text;
    TryGetString(i_Object, i_Key, text);
    return text;
}

template <KsJson Json>
const Json* PlayFabUtils::ReadJsonArray(const Json* i_Object, std::string_view i_Key)
{
    return ReadKind(i_Object, i_Key, Json::value_t::array, "an array");
}

template <KsJson Json>
const Json* PlayFabUtils::ReadJsonObject(const Json* i_Object, std::string_view i_Key)
{
    return ReadKind(i_Object, i_Key, Json::value_t::object, "an object");
}

// The template bodies are in a .cpp, so other files can link only against the instantiations
// listed here. A new template reader defined in this way needs its line in the macro, and a
// further JSON type needs its own use of it.
#define KS_PLAYFAB_UTILS_INSTANTIATE(Json)                                                                  \
    template bool PlayFabUtils::TryGetInt<Json>(const Json*, std::string_view, int32_t&);                  \
    template int32_t PlayFabUtils::GetInt<Json>(const Json*, std::string_view);                            \
    template bool PlayFabUtils::TryGetString<Json>(const Json*, std::string_view, std::optional<std::string>&); \
    template std::optional<std::string> PlayFabUtils::GetString<Json>(const Json*, std::string_view);      \
    template const Json* PlayFabUtils::ReadJsonArray<Json>(const Json*, std::string_view);                 \
    template const Json* PlayFabUtils::ReadJsonObject<Json>(const Json*, std::string_view);

KS_PLAYFAB_UTILS_INSTANTIATE(nlohmann::json)
KS_PLAYFAB_UTILS_INSTANTIATE(nlohmann::ordered_json)
