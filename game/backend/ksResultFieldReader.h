#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Readers of one member of a cloud-function answer, by the form the back end sends it in.
// "Missing" means no object, no such member, or JSON null. A member of a refused JSON kind
// throws std::runtime_error (or nlohmann's errors), which ends the reading of the answer.
class ksResultFieldReader
{
public:
    // Text: "" when the object or key is missing; nothing when the member is null or not a text.
    static std::optional<std::string> GetString(const nlohmann::json* i_Object, const char* i_Key);
    // Text: "" when missing; throws for any kind but text.
    static std::string ReadString(const nlohmann::json* i_Object, const char* i_Key);
    // JSON integer: 0 when missing or of another kind; throws beyond the 32-bit range.
    static int GetInt(const nlohmann::json* i_Object, const char* i_Key);
    // Decimal text: 0 when missing or unparsable; throws for any kind but text.
    static int ReadInt(const nlohmann::json* i_Object, const char* i_Key);
    // Float text or number: 0 when missing; throws for objects and arrays.
    static float ReadFloat(const nlohmann::json* i_Object, const char* i_Key);
    // Boolean text, any letter case: false for any other text; throws for any kind but text.
    static bool ReadBool(const nlohmann::json* i_Object, const char* i_Key);
    // The member itself, or nothing when missing; throws for another kind.
    static const nlohmann::json* ReadJsonArray(const nlohmann::json* i_Object, const char* i_Key);
    static const nlohmann::json* ReadJsonObject(const nlohmann::json* i_Object, const char* i_Key);

    // A number text in every style of the invariant culture (white space, sign before or
    // after, parentheses, group separators in the integral part, exponent, currency sign);
    // 0 when it does not parse.
    static float ParseFloatText(std::string_view i_Text);
};
