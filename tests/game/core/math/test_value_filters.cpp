/*
 * Checks the smoothing helpers that move a value towards a target over time steps: half-life
 * filters, spring-dampers, a float driven by limited acceleration, and an inertial float following
 * a spring law. Each test builds a filter, steps it with chosen times and compares its state with
 * a hand-computed or closed-form result. The filters keep position and speed between calls, so the
 * order of steps within a test matters. Degenerate parameters and zero steps are covered beside
 * the normal motion.
 */
#include "game/core/math/AcceleratedFloat.h"
#include "game/core/math/FilteredFloat.h"
#include "game/core/math/FilteredFloat2.h"
#include "game/core/math/FilteredVector.h"
#include "game/core/math/FilteredVector2.h"
#include "game/core/math/InertialFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ValueFilters, FilteredFloatUsesTheHalfLifeOfTheDirection)
{
    // The first half-life serves rising targets, the second falling ones; 0 means no smoothing in
    // that direction.
    FilteredFloat f(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(f.Step(10.0f, 1.0f), 5.0f) << "one half-life covers half the distance";
    // Two half-lives leave a quarter of the remaining 5: 10 - 5 * 0.25 = 8.75.
    EXPECT_FLOAT_EQ(f.Step(10.0f, 2.0f), 8.75f);
    EXPECT_FLOAT_EQ(f.Step(-3.0f, 0.01f), -3.0f) << "no lowering half-life: lands on the target";

    // Negative and NaN half-lives must both end as factor 0, so a step lands on the target instead
    // of spreading NaN into the value.
    FilteredFloat bad(-2.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bad.raiseStepFactor(), 0.0f);
    EXPECT_EQ(bad.lowerStepFactor(), 0.0f);
    EXPECT_EQ(bad.Step(4.0f, 0.1f), 4.0f);
    EXPECT_EQ(bad.Step(-4.0f, 0.1f), -4.0f);

    FilteredVector v({0, 10, 0}, 1.0f);
    // One half-life moves each component halfway: 0 to 4, 10 to 5 and 0 to 1.
    EXPECT_EQ(v.Step({8, 0, 2}, 1.0f), Vector3(4, 5, 1));
    v.Reset();
    EXPECT_EQ(v.position(), Vector3::zero());
}

TEST(ValueFilters, SpringDamperRestsOnItsTargetAndIgnoresZeroSteps)
{
    FilteredFloat2 f(1.0f, 0.7f, 0.1f);
    f.Reset(3.0f, 0.0f);
    EXPECT_EQ(f.acceleration(), 0.0f);
    for (int i = 0; i < 10; ++i)
        f.Step(3.0f, 0.02f);
    EXPECT_EQ(f.position(), 3.0f) << "at rest on its target it stays";

    f.Reset(0.0f, 2.0f);
    const float w = 3.1415927f;
    // Reset leaves no position error, so just the damping term remains: -4 * pi * 0.7 * 2, about
    // -17.6.
    EXPECT_FLOAT_EQ(f.acceleration(), -4.0f * w * 0.7f * 2.0f);
    const float before = f.position();
    f.Step(10.0f, 0.0f);
    f.Step(10.0f, -1.0f);
    EXPECT_EQ(f.position(), before);
    EXPECT_EQ(f.velocity(), 2.0f);

    // 2000 steps of 0.01 give 20 seconds to settle.
    for (int i = 0; i < 2000; ++i)
        f.Step(10.0f, 0.01f);
    EXPECT_NEAR(f.position(), 10.0f, 1e-3f) << "settles on a new target";
    EXPECT_NEAR(f.velocity(), 0.0f, 1e-3f);

    // The vector form follows each component exactly as the scalar one does.
    FilteredVector2 v(1.0f, 0.7f, 0.1f);
    FilteredFloat2 x(1.0f, 0.7f, 0.1f);
    v.Reset({0, 0, 0}, {2, 0, 0});
    x.Reset(0.0f, 2.0f);
    for (int i = 0; i < 50; ++i)
    {
        v.Step({10, 0, 0}, 0.013f);
        x.Step(10.0f, 0.013f);
    }
    // The comparison is exact, so the vector form must do the same arithmetic in the same order as
    // the scalar one.
    EXPECT_EQ(v.position().x, x.position());
    EXPECT_EQ(v.velocity().x, x.velocity());
    EXPECT_EQ(v.position().y, 0.0f);
}

TEST(ValueFilters, AcceleratedFloatArrivesAtRest)
{
    AcceleratedFloat a(0.0f);
    float switchTime = -1.0f;
    // With acceleration 1, one second of speeding up covers 0.5 and one second of braking covers
    // the rest: 2 in all, switching at 1.
    EXPECT_FLOAT_EQ(a.TimeToReach(1.0f, switchTime), 2.0f);
    EXPECT_FLOAT_EQ(switchTime, 1.0f);
    EXPECT_FLOAT_EQ(a.TimeToReach(-1.0f, switchTime), -2.0f) << "negative: the first phase goes down";

    EXPECT_FLOAT_EQ(a.ToVal(1.0f, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(a.Speed, 0.5f);
    EXPECT_FLOAT_EQ(a.AccelerationUsed, 1.0f);

    // The switch falls inside this step: from t = 0.5 to 1.5.
    a.ToVal(1.0f, 1.0f);
    // At t = 1.5, half a second of braking is left, so the gap is 0.5 * 0.5 * 0.5 = 0.125. The
    // speed is 0.5 at both ends of the step, which makes the mean acceleration 0.
    EXPECT_FLOAT_EQ(a.Value, 1.0f - 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(a.Speed, 0.5f);
    EXPECT_FLOAT_EQ(a.AccelerationUsed, 0.0f);

    AcceleratedFloat b(0.0f);
    // The step of 3 outlasts the 2 seconds needed, so the value must stop on the target and not
    // run past it.
    EXPECT_EQ(b.ToVal(1.0f, 3.0f), 1.0f);
    EXPECT_EQ(b.Speed, 0.0f);
    EXPECT_FLOAT_EQ(b.AccelerationUsed, 0.0f);

    AcceleratedFloat still(5.0f);
    // A stale value is planted to show that a step without motion clears it.
    still.AccelerationUsed = 3.0f;
    EXPECT_EQ(still.ToVal(5.0f, 0.1f), 5.0f);
    EXPECT_EQ(still.Speed, 0.0f);
    EXPECT_EQ(still.AccelerationUsed, 0.0f);
    still.Speed = 2.0f;
    EXPECT_EQ(still.Move(0.5f), 6.0f);
    still.Reset();
    EXPECT_EQ(still.Value, 0.0f);
    EXPECT_EQ(still.Acceleration, 1.0f);
}

TEST(ValueFilters, AcceleratedFloatMovingAwayTurnsBackFirst)
{
    AcceleratedFloat a(0.0f);
    a.Speed = -1.0f; // heading away from a target above
    float switchTime = 0.0f;
    const float t = a.TimeToReach(1.0f, switchTime);
    ASSERT_GT(t, 0.0f);
    // Braking takes 1 second and reaches -0.5; the remaining 1.5 takes 2 * sqrt(1.5), so about
    // 3.45 seconds in all. The 10 seconds allowed are ample.
    for (int i = 0; i < 1000 && a.Value != 1.0f; ++i)
        a.ToVal(1.0f, 0.01f);
    EXPECT_NEAR(a.Value, 1.0f, 1e-4f);
    EXPECT_NEAR(a.Speed, 0.0f, 1e-3f);
}

namespace
{
// The regime follows from comparing damp squared with 4k, which is 400 for k = 100: 16 is
// under-damped, 900 over-damped and 400 critical.
struct SpringCase
{
    const char* regime;
    float k;
    float damp;
};
}

TEST(ValueFilters, InertialFloatFollowsTheSpringLawInEveryRegime)
{
    for (const SpringCase& c : {SpringCase{"under-damped", 100.0f, 4.0f}, SpringCase{"over-damped", 100.0f, 30.0f},
                                SpringCase{"critical", 100.0f, 20.0f}})
    {
        SCOPED_TRACE(c.regime);
        InertialFloat f(1.0f);
        f.SetParameters(c.k, c.damp);
        f.SetSpeed(0.5f);
        // At the start the acceleration is the spring's own: -k y - damp y'.
        EXPECT_NEAR(f.PredictAcceleration(0.0f), -c.k * 1.0f - c.damp * 0.5f, 1e-2f);

        // Two steps land where one step of the same total time does.
        InertialFloat once = f;
        // This agreement needs the exact solution of the spring law; a plain Euler step would give
        // results that depend on how the time is split.
        once.ToVal(0.0f, 0.3f);
        f.ToVal(0.0f, 0.1f);
        f.ToVal(0.0f, 0.2f);
        EXPECT_NEAR(f.value(), once.value(), 1e-4f);
        EXPECT_NEAR(f.speed(), once.speed(), 1e-3f);

        InertialFloat still(2.0f);
        still.SetParameters(c.k, c.damp);
        EXPECT_NEAR(still.ToVal(2.0f, 0.5f), 2.0f, 1e-6f) << "on the target at rest it stays";
        EXPECT_NEAR(still.speed(), 0.0f, 1e-6f);
    }
}

TEST(ValueFilters, InertialFloatDefaultsAndDegenerateSteps)
{
    InertialFloat f(1.0f);
    EXPECT_EQ(f.k(), 9000.0f);
    EXPECT_EQ(f.damp(), 700.0f);
    // Before SetParameters the critically damped law with the stored damping applies.
    const float lambda = 350.0f;
    // Lambda is half the stored damping of 700. With k = 9000 the constants alone would be
    // over-damped (490000 against 36000), so k plays no part in this default law. The expected
    // value is 4.5 * exp(-3.5), about 0.136.
    EXPECT_NEAR(f.ToVal(0.0f, 0.01f), (1.0f + lambda * 0.01f) * std::exp(-lambda * 0.01f), 1e-6f);

    InertialFloat zero(1.0f);
    zero.SetParameters(100.0f, 4.0f);
    // Speed change divided by a step of 0 would be 0/0; the expected -100 is -k times the offset
    // of 1.
    zero.ToVal(0.0f, 0.0f);
    EXPECT_FALSE(std::isnan(zero.acceleration())) << "a zero step gives the instantaneous acceleration";
    EXPECT_NEAR(zero.acceleration(), -100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(zero.value(), 1.0f);

    InertialFloat rigid(1.0f);
    // With k = 0 no spring remains to solve, so the value jumps to the target and the predicted
    // acceleration is 0.
    rigid.SetParameters(0.0f, 5.0f);
    EXPECT_EQ(rigid.ToVal(7.0f, 0.1f), 7.0f);
    EXPECT_EQ(rigid.PredictAcceleration(0.0f), 0.0f);
}
