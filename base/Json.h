#pragma once
#include <nlohmann/json.hpp>

#include <string>

// The one way to turn JSON into text. Never throws: bytes of strings that are not UTF-8 are
// written as U+FFFD (nlohmann's error_handler_t::replace) instead of failing the dump.
// i_Indent < 0 writes one line; otherwise members go on lines indented by i_Indent
// i_IndentChar per level.
namespace Json
{
std::string Dump(const nlohmann::json& i_Value, int i_Indent = -1, char i_IndentChar = ' ');
std::string Dump(const nlohmann::ordered_json& i_Value, int i_Indent = -1, char i_IndentChar = ' ');
}
