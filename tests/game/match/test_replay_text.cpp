/*
 * Pins down the replay text format by writing replays to JSON, reading them back and comparing
 * both the objects and the exact characters. Helpers build key points and replays in memory or
 * assemble fragments of JSON, and the tests pass these through ksReplayUtils in one or both
 * directions. Other tests state which odd texts are tolerated, which raise ksReplayFormatError and
 * how many key points a turn may hold. The last one takes a second route, where the text becomes a
 * descriptor and a ksReplay is built from that.
 */
#include "base/Invariant.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplayDescriptorUtils.h"
#include "game/match/replay/ksReplayFormatError.h"
#include "game/match/replay/ksReplayUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using Kestrune::ReplayUtils;

ksReplayKeyPoint MakeKeyPoint(int i_Tick, ksReplayKeyPointAction i_Action, Vector3 i_Aim, float i_Time)
{
    ksReplayKeyPoint keyPoint;
    keyPoint.SetIndex(i_Tick);
    keyPoint.SetAction(i_Action);
    keyPoint.SetXYZ(i_Aim);
    keyPoint.SetTime(i_Time);
    return keyPoint;
}

// The five steps get five different values, 1, 2, 0, 3 and 4, so a mix-up between two of them
// changes the result.
ksReplayKeyPoint WeaponChange(const char* i_WeaponId)
{
    ksReplayKeyPoint keyPoint = MakeKeyPoint(0, ksReplayKeyPointAction::WeaponChange, {}, 20.0f);
    keyPoint.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponId, i_WeaponId);
    keyPoint.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponPrecisionStep, "1");
    keyPoint.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_RangeStep, "2");
    keyPoint.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_ZoomStep, "0");
    keyPoint.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_ReliabilityStep, "3");
    keyPoint.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_TimeStep, "4");
    return keyPoint;
}

// Angles as the text keeps them: two decimals.
float Angle(float i_Value) { return *Invariant::ParseFloat(Invariant::FormatFixed(i_Value, 2)); }

// A replay as the recording leaves it: a weapon key point, aim every tick, a shot, the end.
std::unique_ptr<ksReplay> RecordedLikeReplay(int i_Turns)
{
    auto replay = std::make_unique<ksReplay>();
    // Turn t moves on ticks 1 to 39 + 7t, shoots on the next tick and ends on the one after. Turn
    // 0 therefore shoots at tick 40 and ends at 41, while turn 3 shoots at 61 and ends at 62.
    for (int t = 0; t < i_Turns; ++t)
    {
        ksTurnReplay turn(t);
        float time = 20.0f;
        turn.AddKeyPoint(WeaponChange("rifle_07"), false);
        int tick = 1;
        for (; tick < 40 + t * 7; ++tick)
        {
            time -= ReplayUtils::s_TickDuration;
            // The aim is rounded before it is stored, because the text holds two decimals and the
            // comparison after reading is exact. The first angle passes 360 at tick 28 (350 +
            // 10.36 = 360.36) and the second turns positive at tick 36 (-4 + 4.068, kept as 0.07),
            // so both crossings take part in the round trip.
            ksReplayKeyPoint move = MakeKeyPoint(tick, ksReplayKeyPointAction::Movement,
                {Angle(350.0f + tick * 0.37f), Angle(-4.0f + tick * 0.113f), 0.0f}, time);
            move.SetWind(*Invariant::ParseFloat(Invariant::FormatFixed(0.001f * tick, 3)));
            turn.AddKeyPoint(std::move(move), false);
        }
        turn.AddKeyPoint(MakeKeyPoint(tick++, ksReplayKeyPointAction::Shot, {Angle(3.21f), Angle(1.5f), 0.0f}, time), false);
        ksReplayKeyPoint end = MakeKeyPoint(tick, ksReplayKeyPointAction::End, {Angle(3.21f), Angle(1.5f), 0.0f}, time - 0.35f);
        // These texts already have the two decimals that reading a colon-separated value produces.
        // A plain "412" would come back as "412.00", a different text.
        end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsX, "412.00");
        end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsY, "87.50");
        end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointX, "0.12");
        end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointY, "1.31");
        end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointZ, "300.00");
        // Turn 2 takes a negative score, and the others one such as 3.333... that no short decimal
        // text can hold. The writer has to give enough digits for the same float to return.
        end.SetScore(t == 2 ? -1.0f : 10.0f / 3.0f + t);
        turn.AddKeyPoint(std::move(end), false);
        turn.Sort();
        replay->AddTurn(std::move(turn));
    }
    // Points were added with false, so sorting and processing are asked for explicitly. EXPECT is
    // used since a gtest ASSERT returns without a value, which this function's return type does
    // not allow.
    EXPECT_TRUE(replay->ProcessData());
    return replay;
}

std::string KeyPointsText(const std::string& i_Turns) { return "{\"ticks\":[" + i_Turns + "]}"; }

// One key point in turn 1, so that turn 0 needs no weapon steps.
std::string KeyPointText(const std::string& i_Members) { return KeyPointsText("[],[{" + i_Members + "}]"); }
}

TEST(ReplayText, ReadingTheWrittenTextGivesTheSameReplay)
{
    const auto recorded = RecordedLikeReplay(4);
    const std::string text = ksReplayUtils::SerializeReplay(recorded.get());
    const auto read = ksReplayUtils::ParseReplay(text);

    EXPECT_TRUE(*read == *recorded);
    EXPECT_EQ(read->turnCount(), 4);
    EXPECT_EQ(read->weaponId(), "rifle_07");
    EXPECT_EQ(read->weaponRangeStep(), 2);
    EXPECT_EQ(read->weaponTimeStep(), 4);
    EXPECT_TRUE(read->GetTurn(1)->shot());
    EXPECT_FLOAT_EQ(read->GetTurn(2)->score(), -1.0f);
    // Writing is stable: the text of the read replay is the text it was read from.
    EXPECT_EQ(ksReplayUtils::SerializeReplay(read.get()), text);
}

TEST(ReplayText, SmallReplayIsWrittenExactly)
{
    ksReplay replay;
    ksTurnReplay first(0);
    first.AddKeyPoint(WeaponChange("w1"), false);
    // Each aim value probes the two-decimal form: 359.996 rounds up to "360.00" without wrapping
    // to zero, -1.5 is padded to "-1.50", and 0.004 drops to "0.00".
    ksReplayKeyPoint move = MakeKeyPoint(1, ksReplayKeyPointAction::Movement, {359.996f, -1.5f, 0.004f}, 19.9f);
    move.SetWind(0.25f);
    first.AddKeyPoint(move, false);
    first.AddKeyPoint(MakeKeyPoint(2, ksReplayKeyPointAction::Shot, {}, 19.8f), false);
    ksReplayKeyPoint end = MakeKeyPoint(3, ksReplayKeyPointAction::End, {}, 18.5f);
    end.SetScore(9.7f);
    // The infos go in out of order and with gaps, yet End's value has five fixed places: two hit
    // coordinates, then three hit point parts. Here it becomes "12.00:7.50:0.10::", with the two
    // unset parts left empty. The weapon id has no place in that form and is dropped, as the check
    // after reading confirms.
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointX, "0.10");
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsX, "12.00");
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponId, "lost");
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsY, "7.50");
    first.AddKeyPoint(end, true);
    replay.AddTurn(std::move(first));
    ksTurnReplay second(1);
    ksReplayKeyPoint none = MakeKeyPoint(0, ksReplayKeyPointAction::None, {}, 20.0f);
    none.SetScore(1.5e-6f);
    second.AddKeyPoint(none, false);
    ksReplayKeyPoint timeout = MakeKeyPoint(1, ksReplayKeyPointAction::Timeout, {}, 0.0f);
    // The quotes are escaped twice in the result, once for the inner JSON object and once more
    // because that object is itself stored as a JSON string.
    timeout.SetAdditionalInfo("note", "say \"hi\"");
    second.AddKeyPoint(timeout, true);
    replay.AddTurn(std::move(second));
    // Turn 3 without a turn 2: the writer skips index 2 and stops at the turn count (3).
    replay.AddTurn(ksTurnReplay(3));

    // Tick, type, aim and wind are written as JSON strings, score and time as bare numbers. The
    // types are 2 for WeaponChange, 0 for Movement, 1 for Shot, 4 for End, -1 for None and 3 for
    // Timeout; changing one of these numbers changes how texts already written are read.
    const std::string expected =
        R"({"ticks":[[)"
        R"({"id":"0","type":"2","x":"0.00","y":"0.00","z":"0.00","value":"{\"weaponId\":\"w1\",\"precisionStep\":\"1\",\"rangeStep\":\"2\",\"zoomStep\":\"0\",\"reliabilityStep\":\"3\",\"timeStep\":\"4\"}","wind":"0.000","score":0,"time":20},)"
        R"({"id":"1","type":"0","x":"360.00","y":"-1.50","z":"0.00","value":"{}","wind":"0.250","score":0,"time":19.9},)"
        R"({"id":"2","type":"1","x":"0.00","y":"0.00","z":"0.00","value":"{}","wind":"0.000","score":0,"time":19.8},)"
        R"({"id":"3","type":"4","x":"0.00","y":"0.00","z":"0.00","value":"12.00:7.50:0.10::","wind":"0.000","score":9.7,"time":18.5}],[)"
        R"({"id":"0","type":"-1","x":"0.00","y":"0.00","z":"0.00","value":"{}","wind":"0.000","score":1.5E-06,"time":20},)"
        R"({"id":"1","type":"3","x":"0.00","y":"0.00","z":"0.00","value":"{\"note\":\"say \\\"hi\\\"\"}","wind":"0.000","score":0,"time":0}]]})";
    EXPECT_EQ(ksReplayUtils::SerializeReplay(&replay), expected);
    // No replay gives an empty text, which ParseReplay refuses, so this result cannot be read
    // back.
    EXPECT_EQ(ksReplayUtils::SerializeReplay(nullptr), "");

    // Every action comes back from its "type".
    const auto read = ksReplayUtils::ParseReplay(expected);
    ASSERT_EQ(read->turnCount(), 2);
    EXPECT_EQ(read->GetTurn(0)->GetKeyPoint(0)->action(), ksReplayKeyPointAction::WeaponChange);
    EXPECT_EQ(read->GetTurn(0)->GetKeyPoint(1)->action(), ksReplayKeyPointAction::Movement);
    EXPECT_EQ(read->GetTurn(0)->GetKeyPoint(2)->action(), ksReplayKeyPointAction::Shot);
    EXPECT_EQ(read->GetTurn(0)->GetKeyPoint(3)->action(), ksReplayKeyPointAction::End);
    EXPECT_EQ(read->GetTurn(1)->GetKeyPoint(0)->action(), ksReplayKeyPointAction::None);
    EXPECT_EQ(read->GetTurn(1)->GetKeyPoint(1)->action(), ksReplayKeyPointAction::Timeout);
    EXPECT_EQ(read->GetTurn(1)->GetKeyPoint(1)->GetAdditionalInfo("note"), "say \"hi\"");
    EXPECT_FALSE(read->GetTurn(0)->GetKeyPoint(3)->HasAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponId));
    EXPECT_FLOAT_EQ(read->GetTurn(0)->score(), 9.7f);
    EXPECT_TRUE(read->GetTurn(1)->timedOut());
}

TEST(ReplayText, ColonValuesReadAsHitInfos)
{
    struct Case
    {
        const char* value;
        std::vector<std::pair<std::string, std::string>> infos;
    };
    // The number of parts decides what is kept. Two parts, or four, yield just the first pair,
    // while six also fill the hitpoint3 trio and leave the last part unused. In "1:2:3::5:6" the
    // empty fourth part becomes "0.00", as do parts that are not numbers. An object in braces is
    // read as JSON instead, and there numbers keep their own form, 12 staying "12".
    const Case cases[] = {
        {"1.5:2.25", {{"hitpoint2_x", "1.50"}, {"hitpoint2_y", "2.25"}}},
        {"abc", {}},
        {"a:b", {{"hitpoint2_x", "0.00"}, {"hitpoint2_y", "0.00"}}},
        {"1:2:3:4", {{"hitpoint2_x", "1.00"}, {"hitpoint2_y", "2.00"}}},
        {"1:2:3::5:6", {{"hitpoint2_x", "1.00"}, {"hitpoint2_y", "2.00"}, {"hitpoint3_x", "3.00"},
                           {"hitpoint3_y", "0.00"}, {"hitpoint3_z", "5.00"}}},
        {R"({\"a\":\"x\",\"b\":12,\"c\":0.5})", {{"a", "x"}, {"b", "12"}, {"c", "0.5"}}},
    };
    for (const Case& c : cases)
    {
        const auto replay = ksReplayUtils::ParseReplay(KeyPointsText(R"([], [{"id":"0","value":")" + std::string(c.value) + "\"}]"));
        EXPECT_EQ(replay->GetTurn(1)->GetKeyPoint(0)->additionalInfo(), c.infos) << c.value;
    }
}

TEST(ReplayText, LenientReadsOfMissingAndOddParts)
{
    const auto empty = ksReplayUtils::ParseReplay(R"({"ticks":[]})");
    EXPECT_EQ(empty->turnCount(), 0);
    EXPECT_EQ(empty->weaponId(), "");
    EXPECT_EQ(empty->weaponPrecisionStep(), 0);
    // Missing or null ticks count as no turns at all, whereas a ticks object is refused in the
    // malformed cases below.
    for (const char* text : {"null", "{}", R"({"ticks":null})", R"({"other":1})"})
        EXPECT_EQ(ksReplayUtils::ParseReplay(text)->turnCount(), 0) << text;

    // A turn that is not an array stays empty; key points that are not objects are skipped.
    const auto odd = ksReplayUtils::ParseReplay(R"({"ticks":[[], null, [3, {"id":"2"}, "x"]]})");
    ASSERT_EQ(odd->turnCount(), 3);
    EXPECT_EQ(odd->GetTurn(1)->dataCount(), 0);
    EXPECT_FLOAT_EQ(odd->GetTurn(1)->score(), 0.0f);
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(odd->GetTurn(1)->GetMovementAtTime(t), Vector3{});
    ASSERT_EQ(odd->GetTurn(2)->dataCount(), 1);
    // No "type" reads as Movement; numbers given as JSON numbers or texts alike.
    EXPECT_EQ(odd->GetTurn(2)->GetKeyPoint(0)->action(), ksReplayKeyPointAction::Movement);
    const auto numbers = ksReplayUtils::ParseReplay(KeyPointText(R"("x":12.5,"y":"-3.25","time":"20","score":true)"));
    const ksReplayKeyPoint& keyPoint = *numbers->GetTurn(1)->GetKeyPoint(0);
    EXPECT_EQ(keyPoint.xyz(), (Vector3{12.5f, -3.25f, 0.0f}));
    EXPECT_FLOAT_EQ(keyPoint.time(), 20.0f);
    EXPECT_FLOAT_EQ(keyPoint.score(), 1.0f);
    // Other clients read "," as the thousands separator: the same replay must score the same here.
    const auto grouped = ksReplayUtils::ParseReplay(KeyPointText(R"("score":"8,5","time":"1,020.5")"));
    EXPECT_FLOAT_EQ(grouped->GetTurn(1)->GetKeyPoint(0)->score(), 85.0f);
    EXPECT_FLOAT_EQ(grouped->GetTurn(1)->GetKeyPoint(0)->time(), 1020.5f);
}

TEST(ReplayText, MalformedTextsAreRefusedAsAWhole)
{
    const std::string weapon = R"([{"id":"0","type":"2","value":)";
    // Several of these differ from accepted texts in one detail. A number is fine for x but not
    // for id or value, and a braced value must parse as JSON without null members. 1e39 is valid
    // JSON yet exceeds the largest float, about 3.4e38. In the last two cases timeStep is missing
    // and zoomStep is "1.5", respectively.
    const std::string cases[] = {
        "not json",
        "",
        R"([1, 2])",
        R"({"ticks":{}})",
        KeyPointText(R"("id":3)"),
        KeyPointText(R"("type":true)"),
        KeyPointText(R"("value":5)"),
        KeyPointText(R"("x":{})"),
        KeyPointText(R"("value":"{not json}")"),
        KeyPointText(R"("value":"{\"a\":null}")"),
        // A score that is no number would leave the match without a result.
        KeyPointText(R"("score":1e39)"),
        KeyPointText(R"("score":-1e300)"),
        // The first key point of turn 0 must carry the five weapon steps as integers.
        KeyPointsText(weapon + R"("{\"precisionStep\":\"1\",\"rangeStep\":\"1\",\"zoomStep\":\"1\",\"reliabilityStep\":\"1\"}"}])"),
        KeyPointsText(weapon + R"("{\"precisionStep\":\"1\",\"rangeStep\":\"1\",\"zoomStep\":\"1.5\",\"reliabilityStep\":\"1\",\"timeStep\":\"1\"}"}])"),
    };
    for (const std::string& text : cases)
    {
        EXPECT_THROW(ksReplayUtils::ParseReplay(text), ksReplayFormatError) << text;
    }
}

TEST(ReplayText, TurnsHoldAtMostTheLimitOfKeyPoints)
{
    const auto turnOf = [](int i_Count) {
        std::string turn = "[";
        for (int i = 0; i < i_Count; ++i)
            turn += i == 0 ? "{}" : ",{}";
        return KeyPointsText("[]," + turn + "]");
    };
    EXPECT_EQ(ksReplayUtils::ParseReplay(turnOf(ksTurnReplay::s_MaxKeyPoints))->GetTurn(1)->dataCount(),
        ksTurnReplay::s_MaxKeyPoints);
    // One key point past the limit rejects the text in both parsers instead of cutting the turn
    // short.
    EXPECT_THROW(ksReplayUtils::ParseReplay(turnOf(ksTurnReplay::s_MaxKeyPoints + 1)), ksReplayFormatError);
    EXPECT_THROW(ksReplayDescriptorUtils::ParseReplayDescriptor(turnOf(ksTurnReplay::s_MaxKeyPoints + 1)),
        ksReplayFormatError);
}

TEST(ReplayText, AssetFormKeepsEveryInfoAndBuildsTheSameReplay)
{
    // Tick 1 stands before tick 0 in the text, so the parser has to sort the key points. Score
    // appears as a string, a null and a number, and this reader takes all three.
    const std::string text = KeyPointsText(
        R"([{"id":"1","type":"0","x":"1.00","score":"2","time":10},)"
        R"({"id":"0","type":"2","value":"{\"weaponId\":\"w\",\"precisionStep\":\"5\",\"rangeStep\":\"0\",\"zoomStep\":\"0\",\"reliabilityStep\":\"0\",\"timeStep\":\"0\"}","score":null,"time":"20"},)"
        R"({"id":"2","type":"4","value":"1.5:2:3:4:5","score":7.25,"time":"0"}])");
    const auto descriptor = ksReplayDescriptorUtils::ParseReplayDescriptor(text);
    ASSERT_EQ(descriptor->turnCount(), 1);
    const ksTurnReplayDescriptor& turn = *descriptor->GetTurn(0);
    ASSERT_EQ(turn.dataCount(), 3);
    EXPECT_EQ(turn.GetKeyPoint(0)->index(), 0); // sorted by tick
    const ksReplayKeyPointDescriptor& end = *turn.GetKeyPoint(2);
    ASSERT_EQ(end.additionalInfoCount(), 5);
    EXPECT_EQ(end.GetInfo(0)->value(), "1.5"); // the general number form, not two decimals
    EXPECT_EQ(end.FindIndexOf("hitpoint3_z"), 4);
    EXPECT_EQ(end.FindIndexOf("nothing"), -1);
    EXPECT_FLOAT_EQ(end.score(), 7.25f);

    const ksReplay replay(descriptor.get());
    EXPECT_EQ(replay.weaponId(), "w");
    EXPECT_EQ(replay.weaponPrecisionStep(), 5);
    EXPECT_FLOAT_EQ(replay.GetTurn(0)->score(), 7.25f);
    EXPECT_FLOAT_EQ(replay.GetTurn(0)->duration(), 20.0f);
    EXPECT_EQ(ksReplay(nullptr).turnCount(), 0);

    // The asset form needs "score" and "time" as numbers.
    EXPECT_THROW(ksReplayDescriptorUtils::ParseReplayDescriptor(KeyPointText(R"("time":"1")")), ksReplayFormatError);
    // The text before has no score, and this one has a score that is no number. A string holding a
    // number, such as "20", is accepted, as the first text of this test shows.
    EXPECT_THROW(ksReplayDescriptorUtils::ParseReplayDescriptor(KeyPointText(R"("time":"1","score":"x")")),
        ksReplayFormatError);
}
