#pragma once
#include "game/backend/data/ksPlayFabUtils.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The steps every title-data reader shares. A document that cannot be read throws
// JsonReadError (FormatError for a malformed colour); the catalogue then abandons the answer
// at that key.
class ksTDParseUtils
{
public:
    // A title-data value as the JSON text it must be: nothing for a null value; throws for a
    // value of any other kind (a document stored as bare JSON instead of its text).
    static std::optional<std::string> ValueText(const nlohmann::json& i_Value, std::string_view i_Key);
    // The text parsed as a JSON array; each object element handed to i_Read in order. Absent
    // text or the literal null reads nothing; null elements are skipped; any other element
    // that is not an object throws.
    static void ForEachObject(const std::optional<std::string>& i_Text, const std::function<void(const nlohmann::json&)>& i_Read);
    // The same over an array already read out of a document.
    static void ForEachObject(const nlohmann::json* i_Array, const std::function<void(const nlohmann::json&)>& i_Read);
    // The text parsed as a JSON object; nothing for absent text or the literal null.
    static std::optional<nlohmann::json> ParseObject(const std::optional<std::string>& i_Text);
    // A name member: a JSON string, or "" when it is missing, null or of another kind.
    static std::string ReadName(const nlohmann::json& i_Object, std::string_view i_Key);
    // A flag stored as an integer text: true above 0.
    static bool ReadFlag(const nlohmann::json& i_Object, std::string_view i_Key) { return ksPlayFabUtils::ReadInt(i_Object, i_Key) > 0; }
};
