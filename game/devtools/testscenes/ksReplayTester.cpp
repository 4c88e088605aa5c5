/*
 * Builds a five-turn example replay as JSON text during static initialisation, then parses it in
 * Start so that two keys can exercise the result. ExampleReplay chooses the kind of each tick,
 * KeyPoint writes it out, and ksReplayUtils turns the text into the turns that
 * CountKeyPointsWithInfo walks. The count reads only m_Replay, so it stays 0 until Start has
 * stored a replay.
 */
#include "game/devtools/testscenes/ksReplayTester.h"

#include "base/Invariant.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/match/replay/ksReplayUtils.h"

namespace
{
std::string KeyPoint(int i_Tick, int i_Type, float i_X, float i_Y, const std::string& i_Value, float i_Score, float i_Time)
{
    std::string value;
    // The weapon value is itself JSON, so its quotes are escaped to keep it one string inside the
    // key point. Nothing else is escaped: a value must hold no backslash or control character.
    for (const char c : i_Value)
        value += c == '"' ? std::string("\\\"") : std::string(1, c);
    return "{\"id\":\"" + std::to_string(i_Tick) + "\",\"type\":\"" + std::to_string(i_Type) + "\",\"x\":\"" + Invariant::FormatFixed(i_X, 2) +
           "\",\"y\":\"" + Invariant::FormatFixed(i_Y, 2) + "\",\"z\":\"0.00\",\"value\":\"" + value + "\",\"wind\":\"0.350\",\"score\":" +
           Invariant::FormatFloat(i_Score) + ",\"time\":" + Invariant::FormatFloat(i_Time) + "}";
}

// The example: what one recorded match of a hunting rifle looks like, written out once.
std::string ExampleReplay()
{
    const std::string weapon = "{\"weaponId\":\"W_Hunter01\",\"precisionId\":\"P_Hunter01\",\"rangeId\":\"R_Hunter01\",\"zoomId\":\"Z_Hunter01\","
                               "\"reliabilityId\":\"RL_Hunter01\",\"timeLevel\":\"1\",\"maintenance\":\"100\",\"state\":\"0\","
                               "\"precisionStep\":\"1\",\"rangeStep\":\"0\",\"zoomStep\":\"2\",\"reliabilityStep\":\"0\",\"timeStep\":\"1\"}";
    constexpr int s_Sizes[5] = {75, 72, 78, 74, 76};
    constexpr int s_Movement = 0, s_Shot = 1, s_WeaponChange = 2, s_Timeout = 3, s_End = 4;
    std::string text = "{\"ticks\":[";
    for (int turn = 0; turn < 5; ++turn)
    {
        text += turn > 0 ? ",[" : "[";
        const int size = s_Sizes[turn];
        // The start of the aim shifts with the turn: x runs from 1.5 down to 0.5 and y from -0.8
        // up to 0.0.
        float x = 1.5f - 0.25f * static_cast<float>(turn);
        float y = -0.8f + 0.2f * static_cast<float>(turn);
        for (int tick = 0; tick < size; ++tick)
        {
            // Time counts down from 20 by 0.1 a tick, so the shot of turn 0 (tick 73 of 75) stands
            // at about 12.7.
            const float time = 20.0f - 0.1f * static_cast<float>(tick);
            if (tick > 0)
                text += ',';
            // Order matters: the end of turn 0 is tested before the general last tick, which would
            // otherwise make it a timeout.
            if (tick == 0)
                text += KeyPoint(tick, s_WeaponChange, x, y, weapon, 0.0f, time);
            else if (turn == 0 && tick == size - 2)
                text += KeyPoint(tick, s_Shot, x, y, "0.52:0.47:0.04:-0.06:0.00", 0.0f, time);
            else if (turn == 0 && tick == size - 1)
                text += KeyPoint(tick, s_End, x, y, "", 8.2f, time);
            else if (tick == size - 1)
                text += KeyPoint(tick, s_Timeout, x, y, "", 0.0f, time);
            else
            {
                // The aim settles towards the centre.
                x *= 0.95f;
                // Scaling accumulates over movement ticks only; the closing key points repeat the
                // last aim position.
                y *= 0.95f;
                text += KeyPoint(tick, s_Movement, x, y, "", 0.0f, time);
            }
        }
        text += ']';
    }
    return text + "]}";
}
}

const std::string ksReplayTester::s_DecodedText = ExampleReplay();

void ksReplayTester::Start() { m_Replay = ksReplayUtils::ParseReplay(s_DecodedText); }

int ksReplayTester::CountKeyPointsWithInfo() const
{
    int count = 0;
    if (!m_Replay)
        return count;
    for (int k = 0; k < 5; ++k)
    {
        const ksTurnReplay* turn = m_Replay->GetTurn(k);
        // A turn the replay doesn't have is skipped and adds nothing.
        if (turn == nullptr)
            continue;
        for (int i = 0; i < turn->dataCount(); ++i)
            count += turn->GetKeyPoint(i)->additionalInfoCount() > 0 ? 1 : 0;
    }
    return count;
}

void ksReplayTester::Update()
{
    if (Input::GetKeyDown(KeyCode::A))
        Log::Info("Break Here");
    if (Input::GetKeyDown(KeyCode::F))
        Log::Info("Count: " + std::to_string(CountKeyPointsWithInfo()));
}
