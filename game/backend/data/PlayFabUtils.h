#pragma once
#include "base/Json.h"
#include "game/backend/data/JsonReadError.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The two JSON value types the game reads: parsed answers and resources kept in order.
template <typename T>
concept KsJson = std::same_as<T, nlohmann::json> || std::same_as<T, nlohmann::ordered_json>;

enum class JsonKind
{
    Object,
    Array,
};

// Helpers over the JSON reader for everything read from the back end. A missing member is
// never an error; a member of the wrong kind is reported as each helper says.
class PlayFabUtils
{
public:
    // The text parsed as a JSON value of the given kind; nothing for the literal null.
    // Throws JsonReadError for text that is no valid JSON or a value of another kind.
    static std::optional<nlohmann::json> DeserializeObject(std::string_view i_Text, JsonKind i_Kind = JsonKind::Object);
    // Absent text gives nothing.
    static std::optional<nlohmann::json> DeserializeObject(const std::optional<std::string>& i_Text,
                                                           JsonKind i_Kind = JsonKind::Object)
    {
        return i_Text ? DeserializeObject(std::string_view(*i_Text), i_Kind) : std::nullopt;
    }
    static std::optional<nlohmann::json> DeserializeObject(const std::string& i_Text, JsonKind i_Kind = JsonKind::Object)
    {
        return DeserializeObject(std::string_view(i_Text), i_Kind);
    }
    static std::optional<nlohmann::json> DeserializeObject(const char* i_Text, JsonKind i_Kind = JsonKind::Object)
    {
        return DeserializeObject(std::string_view(i_Text), i_Kind);
    }

    template <KsJson Json>
    static std::string SerializeObject(const Json& i_Value)
    {
        return ::Json::Dump(i_Value);
    }

    // True with the value for an integer member (signed or unsigned 64-bit as read); false
    // with 0 for an absent object or member, null, a fraction, a text, a boolean, an object or
    // an array. Throws JsonReadError for an integer outside 32 bits.
    template <KsJson Json>
    static bool TryGetInt(const Json* i_Object, std::string_view i_Key, int32_t& o_Value);
    template <KsJson Json>
    static int32_t GetInt(const Json* i_Object, std::string_view i_Key);

    // False with "" for an absent object or member; otherwise true with the text, or with
    // nothing (not "") when the member is null or not a text.
    template <KsJson Json>
    static bool TryGetString(const Json* i_Object, std::string_view i_Key, std::optional<std::string>& o_Text);
    template <KsJson Json>
    static std::optional<std::string> GetString(const Json* i_Object, std::string_view i_Key);

    // The member when it is an array (object); nothing when absent or null. Throws
    // JsonReadError for any other kind.
    template <KsJson Json>
    static const Json* ReadJsonArray(const Json* i_Object, std::string_view i_Key);
    template <KsJson Json>
    static const Json* ReadJsonObject(const Json* i_Object, std::string_view i_Key);

    // The same over an object held by reference.
    template <KsJson Json>
    static bool TryGetInt(const Json& i_Object, std::string_view i_Key, int32_t& o_Value) { return TryGetInt(&i_Object, i_Key, o_Value); }
    template <KsJson Json>
    static int32_t GetInt(const Json& i_Object, std::string_view i_Key) { return GetInt(&i_Object, i_Key); }
    template <KsJson Json>
    static bool TryGetString(const Json& i_Object, std::string_view i_Key, std::optional<std::string>& o_Text)
    {
        return TryGetString(&i_Object, i_Key, o_Text);
    }
    template <KsJson Json>
    static std::optional<std::string> GetString(const Json& i_Object, std::string_view i_Key) { return GetString(&i_Object, i_Key); }
    template <KsJson Json>
    static const Json* ReadJsonArray(const Json& i_Object, std::string_view i_Key) { return ReadJsonArray(&i_Object, i_Key); }
    template <KsJson Json>
    static const Json* ReadJsonObject(const Json& i_Object, std::string_view i_Key) { return ReadJsonObject(&i_Object, i_Key); }

    // The member's value, or nothing when the object is absent, not an object, or lacks it.
    template <KsJson Json>
    static const Json* FindMember(const Json* i_Object, std::string_view i_Key)
    {
        if (i_Object == nullptr || !i_Object->is_object())
            return nullptr;
        auto it = i_Object->find(i_Key);
        return it == i_Object->end() ? nullptr : &*it;
    }
};
