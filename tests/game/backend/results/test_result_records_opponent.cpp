/*
 * Checks the record built from a select-opponent answer, both its profile fields and the replay
 * packed inside it. Opponent makes a valid answer and attaches a given replay value, PackedReplay
 * zips replay text into the object form, and Build hands the answer to the record's builder. The
 * tests then change one thing at a time. A replay that is absent, null or has an empty file still
 * gives a record, while a replay that is present but faulty gives none.
 */
#include "game/backend/results/ksSelectOpponentResult.h"
#include "game/core/zip/ZipUtils.h"
#include "game/match/replay/ksReplayUtils.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;

// One list of ticks with two events. The "value" of the first event is itself JSON stored as a
// string, hence the escaped quotes, while the second packs five numbers separated by colons.
const char* s_Replay =
    R"({"ticks":[[{"id":"0","type":"2","value":"{\"weaponId\":\"w5\",\"precisionStep\":\"2\",\"rangeStep\":\"1\",)"
    R"(\"zoomStep\":\"0\",\"reliabilityStep\":\"3\",\"timeStep\":\"1\"}","score":0,"time":20},)"
    R"({"id":"1","type":"4","value":"1.00:2.00:3.00:4.00:5.00","score":9.7,"time":12.5}]]})";

// Passing a discarded json value means that the "replay" key is left out. A JSON null is
// different: it is stored, so the key exists with the value null.
json Opponent(json i_Replay)
{
    json answer = json::parse(
        R"({"opponentId":"A1","displayName":"B","level":7,"matchPlayed":20,"matchWon":11,"perfectHit":3,)"
        R"("targetHit":40,"totalShot":60,"xpPoints":900,"profileImageUrl":""})");
    if (!i_Replay.is_discarded())
        answer["replay"] = std::move(i_Replay);
    return answer;
}

// Zip returns text that fits in a JSON string, so the packed replay can be stored directly as the
// "file" member.
json PackedReplay(const std::string& i_Text) { return {{"fileName", "r-17"}, {"file", ZipUtils::Zip(i_Text)}}; }

std::optional<ksSelectOpponentResult> Build(const json& i_Answer) { return ksSelectOpponentResult::Build(&i_Answer); }
}

TEST(OpponentRecord, ProfileAndUnpackedReplay)
{
    const auto withReplay = Build(Opponent(PackedReplay(s_Replay)));
    ASSERT_TRUE(withReplay);
    EXPECT_EQ(withReplay->playFabId(), "A1");
    EXPECT_EQ(withReplay->displayName(), "B");
    EXPECT_EQ(withReplay->level(), 7);
    EXPECT_EQ(withReplay->matchPlayed(), 20);
    EXPECT_EQ(withReplay->matchWon(), 11);
    EXPECT_EQ(withReplay->perfectHit(), 3);
    EXPECT_EQ(withReplay->targetHit(), 40);
    EXPECT_EQ(withReplay->totalShot(), 60);
    EXPECT_EQ(withReplay->xpPoints(), 900);
    EXPECT_EQ(withReplay->profileImageUrl(), "");
    EXPECT_EQ(withReplay->replayFileName(), "r-17");
    ASSERT_TRUE(withReplay->replay());
    EXPECT_EQ(withReplay->replay()->weaponId(), "w5");
    EXPECT_EQ(withReplay->replay()->weaponReliabilityStep(), 3);
    // The score is read back as a float, so the comparison allows for rounding of 9.7.
    EXPECT_FLOAT_EQ(withReplay->replay()->GetTurn(0)->score(), 9.7f);

    // No file, or no replay object at all, is a record without replay.
    const auto emptyFile = Build(Opponent({{"fileName", "f"}, {"file", ""}}));
    ASSERT_TRUE(emptyFile);
    EXPECT_EQ(emptyFile->replayFileName(), "f");
    EXPECT_FALSE(emptyFile->replay());
    // The first value leaves the key out and the second stores null. Both must read as no replay,
    // with an empty file name.
    for (const json& replay : {json(json::value_t::discarded), json(nullptr)})
    {
        const auto none = Build(Opponent(replay));
        ASSERT_TRUE(none);
        EXPECT_EQ(none->replayFileName(), "");
        EXPECT_FALSE(none->replay());
    }
}

TEST(OpponentRecord, StatisticsAreJsonIntegers)
{
    struct Case
    {
        json level;
        std::optional<int> read;
    };
    // Anything but a JSON integer reads 0 and keeps the record, even 7.0 or the text "7". The
    // lowest int, -2147483648, is read as it is. 3000000000 is an integer above the int maximum of
    // 2147483647, and it refuses the record.
    const Case cases[] = {{json("7"), 0}, {json(7.0), 0}, {json(true), 0}, {json(-2147483648LL), -2147483648},
        {json(3000000000LL), std::nullopt}};
    for (const Case& c : cases)
    {
        // The replay is left out, so the level alone decides the outcome.
        json answer = Opponent(json(json::value_t::discarded));
        answer["level"] = c.level;
        const auto result = Build(answer);
        ASSERT_EQ(result.has_value(), c.read.has_value()) << c.level.dump();
        if (result)
        {
            EXPECT_EQ(result->level(), *c.read) << c.level.dump();
        }
    }
}

TEST(OpponentRecord, AnyFaultInTheReplayGivesNoRecord)
{
    std::string nonFinite = s_Replay;
    // 1e39 is valid JSON and fits a double, but exceeds the largest float, about 3.4e38. The text
    // therefore parses, and the score itself has to cause the refusal.
    nonFinite.replace(nonFinite.find("9.7"), 3, "1e39");
    // One byte over the limit. Starting with {} and padding with spaces keeps the text valid JSON,
    // so its size is what sets it apart from an empty object.
    std::string oversized(ZipUtils::s_MaxUnpackedBytes + 1, ' ');
    oversized.replace(0, 2, "{}");
    const std::pair<const char*, json> cases[] = {
        {"not Base64", {{"file", "%%%"}}},
        {"Base64 of no archive", {{"file", "aGVsbG8gd29ybGQ="}}},
        {"damaged archive", [] {
             std::string packed = ZipUtils::Zip(s_Replay);
             // Replaces one character in the middle by a different Base64 letter. The text still
             // decodes, so the damage has to be noticed in the archive. Choosing B when the
             // character is already A guarantees a real change.
             packed[packed.size() / 2] = packed[packed.size() / 2] == 'A' ? 'B' : 'A';
             return json{{"file", packed}};
         }()},
        {"replay text that is no JSON", PackedReplay("{\"ticks\":[[")},
        {"replay with a score that is no number", PackedReplay(nonFinite)},
        {"replay that inflates past the limit", PackedReplay(oversized)},
        {"replay not an object", json("x")},
    };
    for (const auto& [name, replay] : cases)
        EXPECT_FALSE(Build(Opponent(replay))) << name;

    const json null = nullptr;
    const json nullText = "null";
    EXPECT_FALSE(ksSelectOpponentResult::Build(nullptr));
    EXPECT_FALSE(ksSelectOpponentResult::Build(&null));
    EXPECT_FALSE(ksSelectOpponentResult::Build(&nullText));
    // An array is valid JSON but not an object, so it has no members to read and gives no record.
    const json array = json::array();
    EXPECT_FALSE(ksSelectOpponentResult::Build(&array));
}
