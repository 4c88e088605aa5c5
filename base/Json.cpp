/*
 * Both overloads forward to nlohmann's own dump with ASCII escaping off, so well-formed non-ASCII
 * characters stay UTF-8 in the result.
 */
#include "base/Json.h"

namespace Json
{
std::string Dump(const nlohmann::json& i_Value, int i_Indent, char i_IndentChar)
{
    return i_Value.dump(i_Indent, i_IndentChar, false, nlohmann::json::error_handler_t::replace);
}

std::string Dump(const nlohmann::ordered_json& i_Value, int i_Indent, char i_IndentChar)
{
    return i_Value.dump(i_Indent, i_IndentChar, false, nlohmann::ordered_json::error_handler_t::replace);
}
}
