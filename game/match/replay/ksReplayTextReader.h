#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

// The reading steps the replay and its asset form share. Every failure throws
// ksReplayFormatError.
class ksReplayTextReader
{
public:
    // The "ticks" array of the text, or nothing (null) when the text holds no JSON object or
    // no "ticks". Throws for invalid JSON, a root that is not an object and a "ticks" that is
    // not an array.
    static nlohmann::json ReadTicks(std::string_view i_Text);
    // Throws when the turn holds more key points than a turn can.
    static void CheckKeyPointCount(size_t i_Count);

    // Member readers for the key points' values as the back end's documents hold them.
    static int ReadInt(const nlohmann::json& i_Object, const char* i_Key);
    static float ReadFloat(const nlohmann::json& i_Object, const char* i_Key);
    static std::string ReadString(const nlohmann::json& i_Object, const char* i_Key);
    // A text read as a float in every number style; 0 when it does not parse.
    static float ParseFloatText(std::string_view i_Text);
    // "type" read as the action's value (text value plus one, wrapping like 32-bit arithmetic).
    static int ReadAction(const nlohmann::json& i_Object);

    // Walks a "value": the braces form gives each member (name, value as text) in order;
    // any other non-empty text gives its colon-separated parts.
    static void ReadValue(std::string_view i_Value,
        const std::function<void(const std::string&, const std::string&)>& i_OnMember,
        const std::function<void(const std::vector<std::string_view>&)>& i_OnParts);

    // Wraps a JSON reader error into the replay's own error.
    [[noreturn]] static void Fail(const std::string& i_What);
};
