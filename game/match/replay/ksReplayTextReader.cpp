/*
 * Decodes the parts of the replay text that both parsers need and turns the reader errors it
 * catches into ksReplayFormatError. A parser first calls ReadTicks for the array, then the member
 * readers for each key point, and hands the "value" text to ReadValue, which reports its pieces
 * through one of two callbacks. No state is kept between calls.
 */
#include "game/match/replay/ksReplayTextReader.h"

#include "base/Invariant.h"
#include "base/Json.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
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
    std::optional<nlohmann::json> parsed;
    try
    {
        parsed = PlayFabUtils::DeserializeObject(i_Text);
    }
    catch (const std::runtime_error& e)
    {
        // The JSON library's exceptions derive from std::exception and not from
        // std::runtime_error, so each family needs its own handler.
        Fail(e.what());
    }
    catch (const nlohmann::json::exception& e)
    {
        Fail(e.what());
    }
    if (!parsed)
        return nullptr;
    nlohmann::json& root = *parsed;
    const auto ticks = root.find("ticks");
    if (ticks == root.end() || ticks->is_null())
        return nullptr;
    if (!ticks->is_array())
        Fail("\"ticks\" is not an array");
    return std::move(*ticks);
}

void ksReplayTextReader::CheckKeyPointCount(size_t i_Count)
{
    // The count includes the key point about to be added, so exactly s_MaxKeyPoints pass and one
    // more throws.
    if (i_Count > static_cast<size_t>(ksTurnReplay::s_MaxKeyPoints))
        Fail("a turn holds more than " + std::to_string(ksTurnReplay::s_MaxKeyPoints) + " key points");
}

namespace
{
// The back end's readers, with their errors turned into the replay's own.
template <typename F>
auto Guarded(F&& i_Read)
{
    try
    {
        return i_Read();
    }
    catch (const ksReplayFormatError&)
    {
        // A replay error is itself a runtime_error; rethrown here, it does not get the "Malformed
        // replay: " prefix a second time from the next handler.
        throw;
    }
    catch (const std::runtime_error& e)
    {
        ksReplayTextReader::Fail(e.what());
    }
    catch (const nlohmann::json::exception& e)
    {
        ksReplayTextReader::Fail(e.what());
    }
}
}

int ksReplayTextReader::ReadInt(const nlohmann::json& i_Object, const char* i_Key)
{
    return Guarded([&] { return ksPlayFabUtils::ReadInt(&i_Object, i_Key); });
}

float ksReplayTextReader::ReadFloat(const nlohmann::json& i_Object, const char* i_Key)
{
    return Guarded([&] { return ksPlayFabUtils::ReadFloat(&i_Object, i_Key); });
}

std::string ksReplayTextReader::ReadString(const nlohmann::json& i_Object, const char* i_Key)
{
    return Guarded([&] { return ksPlayFabUtils::ReadString(&i_Object, i_Key); });
}

float ksReplayTextReader::ParseFloatText(std::string_view i_Text)
{
    return ksPlayFabUtils::ParseFloat(i_Text);
}

int ksReplayTextReader::ReadAction(const nlohmann::json& i_Object)
{
    // Unsigned arithmetic keeps the wrap defined where signed overflow would not be: 4 gives 5
    // (End), -1 gives 0 (None) and 2147483647 gives -2147483648.
    return static_cast<int>(static_cast<uint32_t>(ReadInt(i_Object, "type")) + 1u);
}

void ksReplayTextReader::ReadValue(std::string_view i_Value,
    const std::function<void(const std::string&, const std::string&)>& i_OnMember,
    const std::function<void(const std::vector<std::string_view>&)>& i_OnParts)
{
    if (i_Value.empty())
        return;
    // Both ends must match; a text with just one of the braces is split at colons like any other.
    if (i_Value.front() == '{' && i_Value.back() == '}')
    {
        // The ordered type keeps the members as written, where plain json would sort them by name;
        // the infos are set, and later written, in this order.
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
                i_OnMember(name, Json::Dump(member));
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
        // Neighbouring colons give an empty part: "1::2" yields "1", "" and "2". The parts are
        // views into i_Value and must not outlive it.
        parts.push_back(i_Value.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    i_OnParts(parts);
}
