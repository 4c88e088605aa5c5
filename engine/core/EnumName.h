#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Names of enumeration values at compile time, read from the compiler's function signature.
// An enumeration is served for the values 0..EnumRange<E>::max; specialise EnumRange for
// a wider one.
template <typename E>
struct EnumRange
{
    static constexpr int min = 0;
    static constexpr int max = 63;
};

namespace EnumDetail
{
template <auto V>
constexpr std::string_view RawName()
{
    std::string_view s = __PRETTY_FUNCTION__;
    // GCC: "... [with auto V = Ns::Enum::Value; std::string_view = ...]"
    const size_t start = s.find("V = ") + 4;
    const size_t end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}

template <auto V>
constexpr std::string_view ValueName()
{
    constexpr std::string_view raw = RawName<V>();
    // A value without a name prints as a cast, "(Ns::Enum)5".
    if (raw.empty() || raw[0] == '(' || (raw[0] >= '0' && raw[0] <= '9') || raw[0] == '-')
        return {};
    const size_t colon = raw.rfind("::");
    return colon == std::string_view::npos ? raw : raw.substr(colon + 2);
}

template <typename E, int Min, int... I>
constexpr auto MakeNames(std::integer_sequence<int, I...>)
{
    return std::array<std::string_view, sizeof...(I)>{ValueName<static_cast<E>(Min + I)>()...};
}

template <typename E>
inline constexpr auto s_Names =
    MakeNames<E, EnumRange<E>::min>(std::make_integer_sequence<int, EnumRange<E>::max - EnumRange<E>::min + 1>{});
}

// The value's name ("Idle"), or "" for a value that has no name.
template <typename E>
constexpr std::string_view EnumName(E i_Value)
{
    static_assert(std::is_enum_v<E>);
    const int v = static_cast<int>(i_Value);
    if (v < EnumRange<E>::min || v > EnumRange<E>::max)
        return {};
    return EnumDetail::s_Names<E>[static_cast<size_t>(v - EnumRange<E>::min)];
}

// The value with this exact name, if any.
template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view i_Name)
{
    const auto& names = EnumDetail::s_Names<E>;
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == i_Name)
            return static_cast<E>(static_cast<int>(i) + EnumRange<E>::min);
    return std::nullopt;
}

// Every named value, in numeric order.
template <typename E>
constexpr auto EnumValues()
{
    constexpr auto& names = EnumDetail::s_Names<E>;
    constexpr size_t count = [] {
        size_t n = 0;
        for (auto name : EnumDetail::s_Names<E>)
            n += name.empty() ? 0 : 1;
        return n;
    }();
    std::array<E, count> values{};
    size_t n = 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty())
            values[n++] = static_cast<E>(static_cast<int>(i) + EnumRange<E>::min);
    return values;
}

template <typename E>
constexpr size_t EnumCount()
{
    return EnumValues<E>().size();
}
