/*
 * Scans the text once, keeping just a depth count and whether it is inside a string, and stops at
 * the first bracket past the limit.
 */
#include "base/JsonDepth.h"

bool JsonDepth::Within(std::string_view i_Text, size_t i_Limit)
{
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < i_Text.size(); ++i)
    {
        const char c = i_Text[i];
        if (inString)
        {
            // Skips the escaped character, so an escaped quote does not end the string.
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
