/*
 * Turns text into JSON values in two steps: a nesting check on the raw text, then the library's
 * parser with exceptions off, so either failure comes back as a discarded value.
 */
#include "engine/core/JsonInput.h"

#include "base/JsonDepth.h"

bool JsonInput::NestingWithin(std::string_view i_Text, size_t i_Limit) { return JsonDepth::Within(i_Text, i_Limit); }

nlohmann::json JsonInput::Parse(std::string_view i_Text, size_t i_Limit)
{
    if (!NestingWithin(i_Text, i_Limit))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(i_Text, nullptr, false);
}

nlohmann::ordered_json JsonInput::ParseOrdered(std::string_view i_Text, size_t i_Limit)
{
    if (!NestingWithin(i_Text, i_Limit))
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return nlohmann::ordered_json::parse(i_Text, nullptr, false);
}
