#include "game/match/replay/ksReplayTextReader.h"

#include "engine/core/Invariant.h"
#include "game/match/replay/ksReplayFormatError.h"
#include "game/match/replay/ksTurnReplay.h"

#include <cstdint>
#include <string>

void ksReplayTextReader::Fail(const std::string& i_What)
{
    throw ksReplayFormatError(i_What);
}

nlohmann::json ksReplayTextReader::ReadTicks(std::string_view i_Text)
{
    nlohmann::json root;
    try
    {
        root = nlohmann::json::parse(i_Text);
    }
    catch (const nlohmann::json::exception& e)
    {
        Fail(e.what());
    }
    if (root.is_null())
        return nullptr;
    if (!root.is_object())
        Fail("the root is not an object");
    const auto ticks = root.find("ticks");
    if (ticks == root.end() || ticks->is_null())
        return nullptr;
    if (!ticks->is_array())
        Fail("\"ticks\" is not an array");
    return std::move(*ticks);
}

void ksReplayTextReader::CheckKeyPointCount(size_t i_Count)
{
    if (i_Count > static_cast<size_t>(ksTurnReplay::s_MaxKeyPoints))
        Fail("a turn holds more than " + std::to_string(ksTurnReplay::s_MaxKeyPoints) + " key points");
}

int ksReplayTextReader::ReadInt(const nlohmann::json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || found->is_null())
        return 0;
    if (!found->is_string())
        Fail(std::string("\"") + i_Key + "\" is not a text");
    return Invariant::ParseInt(found->get_ref<const std::string&>()).value_or(0);
}

float ksReplayTextReader::ReadFloat(const nlohmann::json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || found->is_null())
        return 0.0f;
    if (found->is_string())
        return ParseFloatText(found->get_ref<const std::string&>());
    if (found->is_number())
        return found->get<float>();
    if (found->is_boolean())
        return found->get<bool>() ? 1.0f : 0.0f;
    Fail(std::string("\"") + i_Key + "\" is not a number");
}

std::string ksReplayTextReader::ReadString(const nlohmann::json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || found->is_null())
        return {};
    if (!found->is_string())
        Fail(std::string("\"") + i_Key + "\" is not a text");
    return found->get<std::string>();
}

float ksReplayTextReader::ParseFloatText(std::string_view i_Text)
{
    return Invariant::ParseFloat(i_Text).value_or(0.0f);
}

int ksReplayTextReader::ReadAction(const nlohmann::json& i_Object)
{
    return static_cast<int>(static_cast<uint32_t>(ReadInt(i_Object, "type")) + 1u);
}

void ksReplayTextReader::ReadValue(std::string_view i_Value,
    const std::function<void(const std::string&, const std::string&)>& i_OnMember,
    const std::function<void(const std::vector<std::string_view>&)>& i_OnParts)
{
    if (i_Value.empty())
        return;
    if (i_Value.front() == '{' && i_Value.back() == '}')
    {
        nlohmann::ordered_json object;
        try
        {
            object = nlohmann::ordered_json::parse(i_Value);
        }
        catch (const nlohmann::json::exception& e)
        {
            Fail(std::string("\"value\": ") + e.what());
        }
        if (!object.is_object())
            Fail("\"value\" is not an object");
        for (const auto& [name, member] : object.items())
        {
            if (member.is_string())
                i_OnMember(name, member.get<std::string>());
            else if (member.is_number_integer())
                i_OnMember(name, member.dump());
            else if (member.is_number_float())
                i_OnMember(name, Invariant::FormatDouble(member.get<double>()));
            else
                Fail("\"value\" member \"" + name + "\" is not a text or a number");
        }
        return;
    }
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true)
    {
        const size_t colon = i_Value.find(':', start);
        parts.push_back(i_Value.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    i_OnParts(parts);
}
