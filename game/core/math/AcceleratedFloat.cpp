/*
 * Plans and steps a move made of two constant-acceleration phases. BestFor solves the timing for
 * one sign of the first phase, TimeToReach picks the quicker sign, and ToVal replans from the
 * current Value and Speed on every call, so the target may change between steps.
 */
#include "game/core/math/AcceleratedFloat.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr float kNone = 1e10f;

struct Candidate
{
    float time = kNone;
    float switchTime = 0.0f;
};

// Ending at rest fixes ts = (alpha * t - speed) / (2 * alpha); putting that into the distance
// gives a quadratic in t. With alpha 1, distance 4 and speed 0, the discriminant is 16, so t = 4
// and ts = 2.
Candidate BestFor(float i_Alpha, float i_Distance, float i_Speed)
{
    Candidate best;
    const float discriminant = 2.0f * i_Speed * i_Speed + 4.0f * i_Alpha * i_Distance;
    // Slightly negative values are taken as rounding error and treated as zero below.
    if (discriminant <= -0.0001f)
        return best;
    const float r = discriminant > 0.0f ? std::sqrt(discriminant) : 0.0f;
    bool found = false;
    for (float t : {(r - i_Speed) / i_Alpha, (-r - i_Speed) / i_Alpha})
    {
        const float ts = (i_Alpha * t - i_Speed) / (2.0f * i_Alpha);
        // Written as a negated test so that NaN is rejected too, as arises when the acceleration
        // is 0.
        if (!(t >= 0.0f && ts >= 0.0f && ts <= t))
            continue;
        // On a tie the second candidate wins.
        if (!found || t <= best.time)
            best = {t, ts};
        found = true;
    }
    return best;
}
}

float AcceleratedFloat::TimeToReach(float i_Target, float& o_SwitchTime) const
{
    const float d = i_Target - Value;
    const Candidate plus = BestFor(Acceleration, d, Speed);
    const Candidate minus = BestFor(-Acceleration, d, Speed);
    if (plus.time < minus.time)
    {
        o_SwitchTime = plus.switchTime;
        return plus.time;
    }
    // Reached only when plus is not quicker, so no minus solution here means there is none at all.
    if (minus.time == kNone)
    {
        o_SwitchTime = 0.0f;
        return 0.0f;
    }
    o_SwitchTime = minus.switchTime;
    return -minus.time;
}

float AcceleratedFloat::ToVal(float i_Target, float i_DeltaTime)
{
    AccelerationUsed = 0.0f;
    // Also keeps the division by dt below from seeing zero.
    if (i_DeltaTime == 0.0f)
        return Value;
    float t0 = 0.0f;
    const float signedTime = TimeToReach(i_Target, t0);
    if (signedTime == 0.0f)
        return Value;
    const float total = std::fabs(signedTime);
    const float alpha = signedTime > 0.0f ? Acceleration : -Acceleration;
    const float dt = i_DeltaTime;
    if (total < dt)
    {
        Value = i_Target;
        Speed = 0.0f;
        AccelerationUsed = alpha * (2.0f * t0 / total - 1.0f);
    }
    else if (t0 > dt)
    {
        Value += Speed * dt + 0.5f * alpha * dt * dt;
        Speed += alpha * dt;
        AccelerationUsed = alpha;
    }
    else
    {
        // Braking phase, worked back from the rest point. With alpha 1, target 4, t0 = 2, total =
        // 4 and dt = 3, rest is 1, so Value is 3.5, Speed 1 and the mean acceleration 1/3.
        const float rest = total - dt;
        Value = i_Target - 0.5f * alpha * rest * rest;
        Speed = alpha * rest;
        AccelerationUsed = alpha * (2.0f * t0 / dt - 1.0f);
    }
    return Value;
}
