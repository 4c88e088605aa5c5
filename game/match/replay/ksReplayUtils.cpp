/*
 * Writes a replay as JSON text and reads it back. The writer builds the string by hand, turn by
 * turn, with a fixed member order; the parser goes through ksReplayTextReader, sorts each turn and
 * then has the replay take its weapon from turn 0. A round trip is not exact: aim, wind and hit
 * values are cut to fixed decimals, while a finite score or time is written to read back as the
 * same float.
 */
#include "game/match/replay/ksReplayUtils.h"

#include "base/Invariant.h"
#include "base/Json.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplayFormatError.h"
#include "game/match/replay/ksReplayTextReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace
{
using Kestrune::ReplayUtils;

// The JSON dump adds the quotes and escapes, so a "value" that is itself JSON text can nest inside
// a string.
void AppendString(std::string& io_Out, const std::string& i_Text)
{
    io_Out += Json::Dump(nlohmann::json(i_Text));
}

// Shortest form that reads back as the same float; null keeps the text valid JSON for a value
// no JSON number can hold.
void AppendNumber(std::string& io_Out, float i_Value)
{
    io_Out += std::isfinite(i_Value) ? Invariant::FormatFloat(i_Value) : "null";
}

std::string InfoText(const ksReplayKeyPoint& i_KeyPoint)
{
    // The 2D hit x decides the form: with it, the five hit values are joined by colons and other
    // infos are not written. A hit key that is not set leaves an empty part, so the 2D pair alone
    // gives "0.50:0.25:::".
    if (i_KeyPoint.HasAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsX))
    {
        std::string joined;
        for (int i = 0; i < 5; ++i)
        {
            if (i > 0)
                joined += ':';
            joined += i_KeyPoint.GetAdditionalInfo(ReplayUtils::s_HitKeys[i]);
        }
        return joined;
    }
    // The ordered object writes the infos in the order they were set, which is the order ReadValue
    // hands them back in.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : i_KeyPoint.additionalInfo())
        object[key] = value;
    return Json::Dump(object);
}

void AppendKeyPoint(std::string& io_Out, const ksReplayKeyPoint& i_KeyPoint)
{
    // The reverse of ReadAction: End (5) is stored as "4", and None (0) wraps to "-1" through the
    // unsigned step.
    const int type = static_cast<int>(static_cast<uint32_t>(i_KeyPoint.action()) - 1u);
    io_Out += "{\"id\":";
    // Index, type, aim and wind are written as JSON strings, score and time as bare numbers.
    AppendString(io_Out, std::to_string(i_KeyPoint.index()));
    io_Out += ",\"type\":";
    AppendString(io_Out, std::to_string(type));
    io_Out += ",\"x\":";
    AppendString(io_Out, Invariant::FormatFixed(i_KeyPoint.x(), 2));
    io_Out += ",\"y\":";
    AppendString(io_Out, Invariant::FormatFixed(i_KeyPoint.y(), 2));
    io_Out += ",\"z\":";
    AppendString(io_Out, Invariant::FormatFixed(i_KeyPoint.z(), 2));
    io_Out += ",\"value\":";
    AppendString(io_Out, InfoText(i_KeyPoint));
    io_Out += ",\"wind\":";
    AppendString(io_Out, Invariant::FormatFixed(i_KeyPoint.wind(), 3));
    io_Out += ",\"score\":";
    AppendNumber(io_Out, i_KeyPoint.score());
    io_Out += ",\"time\":";
    AppendNumber(io_Out, i_KeyPoint.time());
    io_Out += '}';
}

ksReplayKeyPoint ReadKeyPoint(const nlohmann::json& i_Object)
{
    ksReplayKeyPoint keyPoint;
    keyPoint.SetIndex(ksReplayTextReader::ReadInt(i_Object, "id"));
    keyPoint.SetAction(static_cast<ksReplayKeyPointAction>(ksReplayTextReader::ReadAction(i_Object)));
    keyPoint.SetX(ksReplayTextReader::ReadFloat(i_Object, "x"));
    keyPoint.SetY(ksReplayTextReader::ReadFloat(i_Object, "y"));
    keyPoint.SetZ(ksReplayTextReader::ReadFloat(i_Object, "z"));
    keyPoint.SetWind(ksReplayTextReader::ReadFloat(i_Object, "wind"));
    keyPoint.SetScore(ksReplayTextReader::ReadFloat(i_Object, "score"));
    keyPoint.SetTime(ksReplayTextReader::ReadFloat(i_Object, "time"));
    // The score is summed into the match result: a non-number would leave the match undecided.
    if (!std::isfinite(keyPoint.score()))
        ksReplayTextReader::Fail("a score that is not a finite number");
    ksReplayTextReader::ReadValue(
        ksReplayTextReader::ReadString(i_Object, "value"),
        [&](const std::string& i_Name, const std::string& i_Value) { keyPoint.SetAdditionalInfo(i_Name, i_Value); },
        [&](const std::vector<std::string_view>& i_Parts) {
            // Two to four parts fill the 2D pair, five or more fill all five keys, and a single
            // part is ignored. Each is parsed and stored again with two decimals, so "0.5" becomes
            // "0.50".
            const size_t count = i_Parts.size() >= 5 ? 5 : (i_Parts.size() >= 2 ? 2 : 0);
            for (size_t i = 0; i < count; ++i)
                keyPoint.SetAdditionalInfo(
                    ReplayUtils::s_HitKeys[i], Invariant::FormatFixed(ksReplayTextReader::ParseFloatText(i_Parts[i]), 2));
        });
    return keyPoint;
}
}

std::string ksReplayUtils::SerializeReplay(const ksReplay* i_Replay)
{
    // No replay gives an empty text, while a replay without turns gives {"ticks":[]}.
    if (i_Replay == nullptr)
        return {};
    std::string out = "{\"ticks\":[";
    bool firstTurn = true;
    // Array position is the turn index for the reader: a missing index is simply skipped.
    for (int k = 0; k < i_Replay->turnCount(); ++k)
    {
        const ksTurnReplay* turn = i_Replay->GetTurn(k);
        if (turn == nullptr)
            continue;
        if (!firstTurn)
            out += ',';
        firstTurn = false;
        out += '[';
        for (int i = 0; i < turn->dataCount(); ++i)
        {
            if (i > 0)
                out += ',';
            AppendKeyPoint(out, *turn->GetKeyPoint(i));
        }
        out += ']';
    }
    out += "]}";
    return out;
}

std::unique_ptr<ksReplay> ksReplayUtils::ParseReplay(std::string_view i_Text)
{
    auto replay = std::make_unique<ksReplay>();
    const nlohmann::json ticks = ksReplayTextReader::ReadTicks(i_Text);
    if (ticks.is_null())
        return replay;
    for (size_t i = 0; i < ticks.size(); ++i)
    {
        // The turn takes its position in "ticks" as its index; an element that is not an array
        // still fills its place with an empty turn.
        ksTurnReplay turn(static_cast<int>(i));
        const nlohmann::json& element = ticks[i];
        if (element.is_array())
        {
            size_t count = 0;
            for (const nlohmann::json& item : element)
            {
                if (!item.is_object())
                    continue;
                ksReplayTextReader::CheckKeyPointCount(++count);
                turn.AddKeyPoint(ReadKeyPoint(item), false);
            }
            // Sorted once the turn is complete and before ProcessData runs, which reads whatever
            // key point then stands first in turn 0.
            turn.Sort();
        }
        replay->AddTurn(std::move(turn));
    }
    // Runs after every turn is stored; a failure here rejects the whole text, even when each key
    // point could be read.
    if (!replay->ProcessData())
        ksReplayTextReader::Fail("weapon steps of the first turn");
    return replay;
}
