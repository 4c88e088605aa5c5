/*
 * Turns an arm up and back again over a few frames, then calls a callback. Play ends a running
 * kick, works out the raised angles and hands both poses to a coroutine. Without an arm, a
 * duration or an enabled component, the callback comes at once instead.
 */
#include "game/match/rig/ksShotAnimation.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace
{
}

float ksShotAnimation::ComputeKick(float i_InitialSpeed) const
{
    const float span = m_MaxInSpeed - m_MinInSpeed;
    // Equal thresholds would divide by zero, so they give the minimum recoil. With speeds 300 to
    // 900 and recoil 1 to 4, a speed of 600 gives 0.5 and a kick of 2.5.
    const float p = std::fabs(span) < 0.00001f ? 0.0f : std::clamp((i_InitialSpeed - m_MinInSpeed) / span, 0.0f, 1.0f);
    return m_MinRecoil + (m_MaxRecoil - m_MinRecoil) * p;
}

void ksShotAnimation::Play(float i_InitialSpeed, Callback i_Callback)
{
    Stop();
    SceneObject* arm = m_Arm.Get();
    if (!arm)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    const Vector3 start = arm->transform().localEulerAngles();
    Vector3 end = start;
    end.x -= ComputeKick(i_InitialSpeed); // the muzzle rises
    if (m_Duration <= 0.0f || !isActiveAndEnabled())
    {
        arm->transform().SetLocalEulerAngles(start);
        if (i_Callback)
            i_Callback();
        return;
    }
    m_AnimRoutine = StartCoroutine(Kick(start, end, std::move(i_Callback)));
}

void ksShotAnimation::Stop()
{
    if (m_AnimRoutine.IsRunning())
        StopCoroutine(m_AnimRoutine);
    m_AnimRoutine = {};
}

Coroutine ksShotAnimation::Kick(Vector3 i_Start, Vector3 i_End, Callback i_Callback)
{
    const Vector3 delta{DeltaAngle(i_Start.x, i_End.x), DeltaAngle(i_Start.y, i_End.y), DeltaAngle(i_Start.z, i_End.z)};
    float elapsed = 0.0f;
    for (;;)
    {
        co_await NextFrame();
        SceneObject* arm = m_Arm.Get();
        elapsed += Time::deltaTime();
        if (elapsed >= m_Duration || !arm)
        {
            if (arm)
                arm->transform().SetLocalEulerAngles(i_Start);
            break;
        }
        const float t = std::min(elapsed / m_Duration, 1.0f);
        // A parabola: 0 at t = 0, 0.75 at 0.25, 1 at 0.5, and 0 again at 1.
        const float w = 1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f);
        arm->transform().SetLocalEulerAngles(i_Start + delta * w);
    }
    // Cleared before the callback: if that calls Play, clearing afterwards would wipe the new
    // kick's handle.
    m_AnimRoutine = {};
    if (i_Callback)
        i_Callback();
}
