#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reserved texts and small text helpers.
class StringUtils
{
public:
    // The placeholder that stands for no value in data texts.
    static inline const std::string s_NULL = "NULL";
    static inline const std::string s_EMPTY = "";
    // What labels show for a text id without a localised text.
    static inline const std::string s_INVALID = "a32bfd9e";

    // True only for "NULL" (exact case) and ""; a missing text is not a placeholder.
    static bool IsNullOrEmpty(std::string_view i_Text);
    static bool IsNullOrEmpty(const std::string& i_Text) { return IsNullOrEmpty(std::string_view(i_Text)); }
    static bool IsNullOrEmpty(const char* i_Text) { return i_Text != nullptr && IsNullOrEmpty(std::string_view(i_Text)); }
    static bool IsNullOrEmpty(const std::optional<std::string>& i_Text) { return i_Text && IsNullOrEmpty(*i_Text); }

    // A 32-bit hash of the text, equal for equal texts (FNV-1a; never stored or sent).
    static int32_t GetHashCode(std::string_view i_Text);

    // Removes the marker from the front (or end) as long as the text starts (ends) with it.
    static std::string TrimStart(std::string_view i_Target, std::string_view i_TrimString);
    static std::string TrimEnd(std::string_view i_Target, std::string_view i_TrimString);
};
