#pragma once
#include "game/backend/data/JsonReadError.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Shape checks shared by the readers of stored JSON documents. A wrong shape throws
// JsonReadError, which the caller turns into the failure of the whole load.
class ksPDJson
{
public:
    // An array element to read: true for an object, false for null (skipped); any other
    // kind throws.
    template <typename Json>
    static bool IsPresentObject(const Json& i_Element)
    {
        if (i_Element.is_null())
            return false;
        if (!i_Element.is_object())
            throw JsonReadError(std::string("array element is ") + i_Element.type_name() + ", not an object");
        return true;
    }
    // A stored value as the back end hands it over: its text, nothing for null; any other
    // kind throws, since every stored value is a text.
    static std::optional<std::string> StoredText(const nlohmann::json& i_Value)
    {
        if (i_Value.is_null())
            return std::nullopt;
        if (!i_Value.is_string())
            throw JsonReadError(std::string("stored value is ") + i_Value.type_name() + ", not a text");
        return i_Value.get<std::string>();
    }
};
