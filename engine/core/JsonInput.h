#pragma once
#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Reading JSON that comes from outside the program (stored files, downloads, answers).
// Parsing never throws and refuses deep nesting, since copying, comparing and printing a
// value recurse once a level; member readers check the kind and give nothing for any other,
// where the JSON library's value() and get() would throw.
namespace JsonInput
{
constexpr size_t kMaxNesting = 64;

// True when no array or object in the text nests deeper than i_Limit.
bool NestingWithin(std::string_view i_Text, size_t i_Limit = kMaxNesting);

// The parsed value, or a discarded one (is_discarded()) for malformed text and for nesting
// past i_Limit.
nlohmann::json Parse(std::string_view i_Text, size_t i_Limit = kMaxNesting);
nlohmann::ordered_json ParseOrdered(std::string_view i_Text, size_t i_Limit = kMaxNesting);

template <typename T>
concept Json = std::same_as<T, nlohmann::json> || std::same_as<T, nlohmann::ordered_json>;

// The member, or nothing when the value is no object or lacks it.
template <Json J>
const J* Member(const J& i_Object, std::string_view i_Key)
{
    if (!i_Object.is_object())
        return nullptr;
    auto it = i_Object.find(i_Key);
    return it == i_Object.end() ? nullptr : &*it;
}

template <Json J>
std::optional<std::string> String(const J& i_Object, std::string_view i_Key)
{
    const J* value = Member(i_Object, i_Key);
    return value && value->is_string() ? std::optional<std::string>(value->template get<std::string>()) : std::nullopt;
}

// A whole number that fits 64 signed bits.
template <Json J>
std::optional<int64_t> Int(const J& i_Object, std::string_view i_Key)
{
    const J* value = Member(i_Object, i_Key);
    if (!value || !value->is_number_integer())
        return std::nullopt;
    if (value->is_number_unsigned() && value->template get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return value->template get<int64_t>();
}

template <Json J>
std::optional<bool> Bool(const J& i_Object, std::string_view i_Key)
{
    const J* value = Member(i_Object, i_Key);
    return value && value->is_boolean() ? std::optional<bool>(value->template get<bool>()) : std::nullopt;
}

template <Json J>
const J* Array(const J& i_Object, std::string_view i_Key)
{
    const J* value = Member(i_Object, i_Key);
    return value && value->is_array() ? value : nullptr;
}

template <Json J>
const J* Object(const J& i_Object, std::string_view i_Key)
{
    const J* value = Member(i_Object, i_Key);
    return value && value->is_object() ? value : nullptr;
}
}
