/*
 * Turns replay text into descriptors, one turn per element of the "ticks" array. The text reader
 * finds the array and decodes members, each JSON object in an element becomes a key point, and the
 * turn is sorted once it is filled. A member that fails to read ends the whole parse with an
 * exception, so no partial descriptor is returned.
 */
#include "game/match/replay/ksReplayDescriptorUtils.h"

#include "base/Invariant.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplayTextReader.h"

#include <cmath>
#include <optional>

namespace
{
using Kestrune::ReplayUtils;

// The asset form reads these from the member's text: a missing member or a text that is not
// a number fails, null reads 0.
float ReadNumberText(const nlohmann::json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end())
        ksReplayTextReader::Fail(std::string("missing \"") + i_Key + "\"");
    if (found->is_null())
        return 0.0f;
    std::optional<float> value;
    // Strings and numbers all end up in the same text parser. A boolean, array or object matches
    // no branch, leaves the value empty and fails below.
    if (found->is_string())
        value = Invariant::ParseFloat(found->get_ref<const std::string&>());
    else if (found->is_number_integer())
        value = Invariant::ParseFloat(found->dump());
    else if (found->is_number_float())
        value = Invariant::ParseFloat(Invariant::FormatDouble(found->get<double>()));
    if (!value)
        ksReplayTextReader::Fail(std::string("\"") + i_Key + "\" is not a number");
    return *value;
}

ksReplayKeyPointDescriptor ReadKeyPointDescriptor(const nlohmann::json& i_Object)
{
    ksReplayKeyPointDescriptor keyPoint(ksReplayTextReader::ReadInt(i_Object, "id"));
    keyPoint.SetAction(static_cast<ksReplayKeyPointAction>(ksReplayTextReader::ReadAction(i_Object)));
    keyPoint.SetXYZ(Vector3{ksReplayTextReader::ReadFloat(i_Object, "x"), ksReplayTextReader::ReadFloat(i_Object, "y"),
        ksReplayTextReader::ReadFloat(i_Object, "z")});
    keyPoint.SetWind(ksReplayTextReader::ReadFloat(i_Object, "wind"));
    keyPoint.SetScore(ReadNumberText(i_Object, "score"));
    keyPoint.SetTime(ReadNumberText(i_Object, "time"));
    if (!std::isfinite(keyPoint.score()))
        ksReplayTextReader::Fail("a score that is not a finite number");
    ksReplayTextReader::ReadValue(
        ksReplayTextReader::ReadString(i_Object, "value"),
        [&](const std::string& i_Name, const std::string& i_Value) { keyPoint.SetAdditionalInfo(i_Name, i_Value); },
        [&](const std::vector<std::string_view>& i_Parts) {
            // Five parts or more fill all five hit keys, two to four fill just the 2D pair, and
            // fewer fill none: "1:2:3" sets hitpoint2_x and hitpoint2_y and drops the 3.
            const size_t count = i_Parts.size() >= 5 ? 5 : (i_Parts.size() >= 2 ? 2 : 0);
            for (size_t i = 0; i < count; ++i)
                keyPoint.SetAdditionalInfo(
                    ReplayUtils::s_HitKeys[i], Invariant::FormatFloat(ksReplayTextReader::ParseFloatText(i_Parts[i])));
        });
    return keyPoint;
}
}

std::unique_ptr<ksReplayDescriptor> ksReplayDescriptorUtils::ParseReplayDescriptor(std::string_view i_Text)
{
    auto descriptor = std::make_unique<ksReplayDescriptor>();
    const nlohmann::json ticks = ksReplayTextReader::ReadTicks(i_Text);
    // Text without ticks gives an empty descriptor, so the caller does not get a null pointer.
    if (ticks.is_null())
        return descriptor;
    for (size_t i = 0; i < ticks.size(); ++i)
    {
        ksTurnReplayDescriptor turn(static_cast<int>(i));
        const nlohmann::json& element = ticks[i];
        // An element that is not an array still adds an empty turn, which keeps turn numbers equal
        // to positions in "ticks".
        if (element.is_array())
        {
            size_t count = 0;
            for (const nlohmann::json& item : element)
            {
                if (!item.is_object())
                    continue;
                // Checked before the key point is read, so a turn over the limit fails without
                // storing another one; skipped items do not count.
                ksReplayTextReader::CheckKeyPointCount(++count);
                turn.AddKeyPoint(ReadKeyPointDescriptor(item), false);
            }
        }
        turn.Sort();
        descriptor->AddTurn(std::move(turn));
    }
    return descriptor;
}
