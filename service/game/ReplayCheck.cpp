/*
 * Turns an uploaded transport text into a checked Replay, or into a reason for refusing it. Read
 * takes the text through Base64 decoding, Unzip and JSON parsing, with a size limit at each
 * growing step, then checks each turn's key points and records one score per turn. HasWeaponSteps
 * relies on the shape checks in Read's turn loop having run first, because it uses ids as strings
 * without testing them. MatchTotal works apart from that path, on a list of turn scores.
 */
#include "service/game/ReplayCheck.h"

#include "base/Base64.h"

#include <nlohmann/json.hpp>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using nlohmann::json;

// The entry "replay" of an archive in memory, at most kMaxUnpackedBytes.
std::optional<std::string> Unzip(const std::string& i_Archive, std::string* o_Error)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, so the source only borrows i_Archive's bytes and
    // the string must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(i_Archive.data(), i_Archive.size(), 0, &error);
    if (!source)
    {
        zip_error_fini(&error);
        *o_Error = "the archive cannot be read";
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive)
    {
        // Only a successful open hands the source over to the archive; after a failed one it is
        // still ours to free.
        zip_source_free(source);
        *o_Error = "the file is not a ZIP archive";
        return std::nullopt;
    }
    // Discarding closes without writing anything back. This closer is declared before fileCloser,
    // so the entry is closed first and the archive after it.
    std::unique_ptr<zip_t, decltype(&zip_discard)> closer(archive, &zip_discard);
    if (zip_get_num_entries(archive, 0) != 1)
    {
        *o_Error = "the archive must hold exactly one entry";
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen(archive, "replay", 0);
    if (!file)
    {
        *o_Error = "the archive holds no entry \"replay\"";
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> fileCloser(file, &zip_fclose);
    std::string text;
    char buffer[16384];
    while (true)
    {
        const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        if (read < 0)
        {
            *o_Error = "the archive's entry cannot be unpacked";
            return std::nullopt;
        }
        if (read == 0)
            break;
        // The limit counts the bytes really unpacked, not a size the archive declares, and is
        // tested before the append, so text never grows past it.
        if (text.size() + static_cast<size_t>(read) > ReplayCheck::kMaxUnpackedBytes)
        {
            *o_Error = "the replay unpacks past its size limit";
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(read));
    }
    return text;
}

// A null is no number, so the json() default Read passes for an absent member fails here.
bool IsNumber(const json& i_Value) { return i_Value.is_number() && std::isfinite(i_Value.get<double>()); }

// A key point's tick: decimal text.
std::optional<long long> Tick(const std::string& i_Id)
{
    char* end = nullptr;
    // strtoll sets errno only on failure, so a value left by an earlier call would look like an
    // overflow.
    errno = 0;
    const long long tick = std::strtoll(i_Id.c_str(), &end, 10);
    if (i_Id.empty() || *end != '\0' || errno == ERANGE)
        return std::nullopt;
    return tick;
}

// Every reader takes the weapon's five upgrade steps from the first key point of the first
// turn (by tick): without them no client can play the replay back.
bool HasWeaponSteps(const json& i_FirstTurn)
{
    const json* first = nullptr;
    long long firstTick = 0;
    for (const json& point : i_FirstTurn)
    {
        char* end = nullptr;
        const std::string& id = point["id"].get_ref<const std::string&>();
        const long long tick = std::strtoll(id.c_str(), &end, 10);
        if (id.empty() || *end != '\0')
            return false;
        // The strict comparison keeps the earlier listed point when ticks are equal, as the stable
        // sort in Read does. A first turn without points leaves first null and passes.
        if (!first || tick < firstTick)
        {
            first = &point;
            firstTick = tick;
        }
    }
    if (!first)
        return true;
    // The value is JSON text inside a JSON string, so it needs a parse of its own; bad text gives
    // a discarded value, which is no object.
    const json info = json::parse(first->value("value", std::string()), nullptr, false);
    if (!info.is_object())
        return false;
    for (const char* key : {"precisionStep", "rangeStep", "zoomStep", "reliabilityStep", "timeStep"})
    {
        if (!info.contains(key) || !info[key].is_string())
            return false;
        char* end = nullptr;
        const std::string& text = info[key].get_ref<const std::string&>();
        std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0')
            return false;
    }
    return true;
}
}

std::optional<ReplayCheck::Replay> ReplayCheck::Read(std::string_view i_Transport, std::string* o_Error)
{
    std::string ignored;
    std::string& error = o_Error ? *o_Error : ignored;
    if (i_Transport.size() > kMaxTransportBytes)
    {
        error = "the replay is past its size limit";
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> bytes = Base64::Decode(i_Transport, kMaxTransportBytes);
    if (!bytes)
    {
        error = "the replay is not Base64";
        return std::nullopt;
    }
    const std::string archive(bytes->begin(), bytes->end());
    std::optional<std::string> text = Unzip(archive, &error);
    if (!text)
        return std::nullopt;
    // A byte-order mark may lead the text.
    std::string_view body = *text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    // With exceptions off, broken JSON also gives a discarded value and fails the object test
    // below.
    const json document = json::parse(body, nullptr, false);
    if (!document.is_object() || !document.contains("ticks") || !document["ticks"].is_array())
    {
        error = "the replay text has no list of turns";
        return std::nullopt;
    }
    const json& turns = document["ticks"];
    if (turns.empty() || turns.size() > kMaxTurns)
    {
        error = "the replay must have 1 to " + std::to_string(kMaxTurns) + " turns";
        return std::nullopt;
    }
    Replay replay;
    replay.turns = turns.size();
    for (const json& turn : turns)
    {
        if (!turn.is_array() || turn.size() > kMaxKeyPointsPerTurn)
        {
            error = "a turn of the replay is not a list of key points within its limit";
            return std::nullopt;
        }
        struct Point
        {
            long long tick;
            double time;
            // Points into document, which stays unchanged while the turns are read.
            const json* point;
        };
        std::vector<Point> points;
        for (const json& point : turn)
        {
            const bool shaped = point.is_object() && point.contains("id") && point["id"].is_string() && point.contains("type") &&
                                point["type"].is_string() && point.contains("value") && point["value"].is_string() &&
                                IsNumber(point.value("score", json())) && IsNumber(point.value("time", json()));
            std::optional<long long> tick = shaped ? Tick(point["id"].get_ref<const std::string&>()) : std::nullopt;
            if (!tick)
            {
                error = "a key point of the replay is malformed";
                return std::nullopt;
            }
            points.push_back({*tick, point["time"].get<double>(), &point});
        }
        // Equal ticks keep their order in the text, which decides both the clock comparison and
        // which "4" comes last.
        std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.tick < b.tick; });
        float score = 0;
        for (size_t i = 0; i < points.size(); ++i)
        {
            // Equal times are allowed: 30, 22.5, 22.5 passes, while 30, 22, 23 fails at the third
            // point.
            if (points[i].time < 0 || (i > 0 && points[i].time > points[i - 1].time))
            {
                error = "the turn clock of the replay does not run down";
                return std::nullopt;
            }
            // The text stores the action minus 1: "4" ends the turn with its score.
            if ((*points[i].point)["type"] == "4")
                score = static_cast<float>((*points[i].point)["score"].get<double>());
        }
        // The turn keeps its raw score, so a miss stays -1 here while the sum below counts it as
        // 0.
        replay.turnScores.push_back(score);
        replay.score += std::max(0.0, static_cast<double>(score));
    }
    if (!HasWeaponSteps(turns[0]))
    {
        error = "the first key point carries no weapon steps";
        return std::nullopt;
    }
    // A score that is finite as a double can become infinite when narrowed to float, and the sum
    // carries it to this test.
    if (!std::isfinite(replay.score) || replay.score < 0)
    {
        error = "the replay's score is not a number of 0 or more";
        return std::nullopt;
    }
    return replay;
}

// A sum of 12.25 becomes 122.5, rounds to the even 122 and gives 12.2; 12.75 becomes 127.5, rounds
// to 128 and gives 12.8.
float ReplayCheck::MatchTotal(const std::vector<float>& i_TurnScores, size_t i_Rounds)
{
    float sum = 0;
    for (size_t i = 0; i < i_Rounds && i < i_TurnScores.size(); ++i)
        sum += std::max(i_TurnScores[i], 0.0f);
    // The default rounding mode rounds half to even.
    return static_cast<float>(std::nearbyint(sum * 10.0f)) / 10.0f;
}
