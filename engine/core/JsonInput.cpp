#include "engine/core/JsonInput.h"

bool JsonInput::NestingWithin(std::string_view i_Text, size_t i_Limit)
{
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < i_Text.size(); ++i)
    {
        const char c = i_Text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > i_Limit)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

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
