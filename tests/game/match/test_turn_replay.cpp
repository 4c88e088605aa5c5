/*
 * Checks what a ksTurnReplay derives from its key points: their order by tick, the timeline scaled
 * to 0..1, the shot, the score and the aim in between. Key points are added with false and the
 * last one with true before results are read. Special cases are angles that cross a full turn,
 * equal ticks and a clock that stands at zero.
 */
#include "game/match/replay/ksTurnReplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
ksReplayKeyPoint KeyPoint(int i_Tick, ksReplayKeyPointAction i_Action, float i_Time, Vector3 i_Aim = {}, float i_Score = 0)
{
    ksReplayKeyPoint keyPoint;
    keyPoint.SetIndex(i_Tick);
    keyPoint.SetAction(i_Action);
    keyPoint.SetTime(i_Time);
    keyPoint.SetXYZ(i_Aim);
    keyPoint.SetScore(i_Score);
    return keyPoint;
}
}

TEST(TurnReplay, DerivedDataFollowTheTurnClock)
{
    ksTurnReplay turn(2);
    turn.AddKeyPoint(KeyPoint(2, ksReplayKeyPointAction::End, 0.0f, {30, 0, 0}, 8.5f), false);
    turn.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::Movement, 20.0f, {10, 0, 0}), false);
    turn.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::Shot, 10.0f, {20, 4, 0}), true);

    EXPECT_EQ(turn.GetKeyPoint(0)->index(), 0);
    // The clock runs from 20 down to 0, so time 10 lies at (20 - 10) / 20 = 0.5.
    EXPECT_EQ(turn.timestamps(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(turn.duration(), 20.0f);
    EXPECT_TRUE(turn.shot());
    EXPECT_FLOAT_EQ(turn.shotTime(), 0.5f);
    EXPECT_FALSE(turn.timedOut());
    EXPECT_FLOAT_EQ(turn.score(), 8.5f);
    // 0.25 lies halfway between the points at 0 and 0.5, so (10, 0) and (20, 4) give (15, 2).
    // Outside 0 to 1 the first or last aim holds.
    EXPECT_EQ(turn.GetMovementAtTime(0.25f), (Vector3{15, 2, 0}));
    EXPECT_EQ(turn.GetMovementAtTime(-1.0f), (Vector3{10, 0, 0}));
    EXPECT_EQ(turn.GetMovementAtTime(2.0f), (Vector3{30, 0, 0}));
    // Index lookups clamp into the list.
    EXPECT_EQ(turn.GetKeyPoint(-5)->index(), 0);
    EXPECT_EQ(turn.GetKeyPoint(99)->index(), 2);
    EXPECT_EQ(ksTurnReplay(0).GetKeyPoint(0), nullptr);
}

TEST(TurnReplay, AimTurnsAlongTheShorterArc)
{
    struct Case
    {
        float from, to, expected;
    };
    // The result is not wrapped back: 350 to 10 is a step of +20 and gives 360 halfway, and -170
    // to 170 is -20 and gives -180. For 0 to 180 both arcs are equal and the upward one is taken.
    for (const Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 180, 90}, Case{-170, 170, -180}})
    {
        ksTurnReplay turn(0);
        turn.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::Movement, 20.0f, {c.from, c.from, c.from}), false);
        turn.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::Movement, 0.0f, {c.to, c.to, c.to}), true);
        EXPECT_EQ(turn.GetMovementAtTime(0.5f), (Vector3{c.expected, c.expected, c.expected})) << c.from << " to " << c.to;
    }
}

TEST(TurnReplay, EqualTicksEndInTheExchangeOrder)
{
    // Ticks 3, 1a, 1b, 0: the pairwise exchange leaves 0, 1b, 1a, 3, so End "a" is the later
    // one and decides the score (a stable sort would pick "b").
    ksTurnReplay turn(0);
    // Swapping a slot with a later smaller one goes 1a 3 1b 0, then 0 3 1b 1a, 0 1b 3 1a and 0 1b
    // 1a 3.
    turn.AddKeyPoint(KeyPoint(3, ksReplayKeyPointAction::Movement, 5.0f), false);
    turn.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::End, 10.0f, {}, 1.0f), false);
    turn.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::End, 10.0f, {}, 2.0f), false);
    turn.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::Movement, 20.0f), true);
    EXPECT_FLOAT_EQ(turn.GetKeyPoint(1)->score(), 2.0f);
    EXPECT_FLOAT_EQ(turn.GetKeyPoint(2)->score(), 1.0f);
    EXPECT_FLOAT_EQ(turn.score(), 1.0f);
}

TEST(TurnReplay, TurnWithoutTimeLeftStillGivesAnAim)
{
    ksTurnReplay turn(0);
    // Both times are 0, so the duration is 0 and scaling by it would divide by zero; the aim must
    // stay finite.
    turn.AddKeyPoint(KeyPoint(0, ksReplayKeyPointAction::Movement, 0.0f, {1, 2, 3}), false);
    turn.AddKeyPoint(KeyPoint(1, ksReplayKeyPointAction::Movement, 0.0f, {4, 5, 6}), true);
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        const Vector3 aim = turn.GetMovementAtTime(t);
        EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z));
    }
}
