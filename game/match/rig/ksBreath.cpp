/*
 * Sways an arm by repeating one cycle: ComputeTarget draws an end rotation and schedules it, and
 * Update starts it when the wait is over, eases the arm there and asks for the next target.
 * m_Scheduled and m_IsMoving mark the waiting and moving phases; with both off, Update leaves the
 * arm alone. A new target starts from the arm's present rotation, so limits applied to the last
 * movement carry over.
 */
#include "game/match/rig/ksBreath.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace
{

float Signed(float i_Angle) { return i_Angle > 180.0f ? i_Angle - 360.0f : i_Angle; }
}

float ksBreath::ClampAngle180(float i_Angle)
{
    // Expects 0 to 360: 350 becomes -10, while a negative angle becomes 0.
    if (i_Angle < 180.0f)
        return std::clamp(i_Angle, 0.0f, 180.0f);
    if (i_Angle > 180.0f)
        return std::clamp(i_Angle - 360.0f, -180.0f, 0.0f);
    return i_Angle;
}

float ksBreath::ClampAngle(float i_Angle, float i_Min, float i_Max)
{
    if (i_Angle < 0.0f)
        i_Angle += 360.0f;
    if (i_Angle > 360.0f)
        i_Angle -= 360.0f;
    // std::clamp needs the lower limit first; sorting them here lets the two come in either order.
    return std::clamp(i_Angle, std::min(i_Min, i_Max), std::max(i_Min, i_Max));
}

void ksBreath::Play()
{
    StopMovement();
    CancelTarget();
    ComputeTarget();
}

void ksBreath::Stop()
{
    StopMovement();
    CancelTarget();
}

void ksBreath::CancelTarget()
{
    m_Scheduled = false;
    m_StartRotation = {};
    m_EndRotation = {};
    m_MovementDuration = 0.0f;
}

void ksBreath::ComputeTarget()
{
    const float u1 = Random::Range(0.0f, 1.0f);
    const float u2 = Random::Range(0.0f, 1.0f);
    // θ is drawn as 0..360 but used as radians: many turns, the same even spread.
    const float theta = 360.0f * u1;
    const float min2 = m_AmplitudeMin * m_AmplitudeMin;
    // The square root spreads the points evenly by area: for radii 0 and 3, a draw of 0.25 gives
    // 1.5, so a quarter of the points fall within half the radius.
    const float r = std::sqrt(std::max(min2 + u2 * (m_AmplitudeMax * m_AmplitudeMax - min2), 0.0f));
    SceneObject* arm = m_Arm.Get();
    m_StartRotation = arm ? arm->transform().localEulerAngles() : Vector3{};
    Vector3 end{r * std::cos(theta), r * std::sin(theta), 0.0f};
    if (end.x < 0.0f)
        end.x += 360.0f;
    if (end.y < 0.0f)
        end.y += 360.0f;
    m_EndRotation = end;
    if (m_MovementTime > 0.0f)
        m_MovementDuration = m_MovementTime;
    else
    {
        // Signed angles keep the distance short across 0: from 359 to 1 is 2 degrees, not 358, and
        // takes 1 second at speed 2.
        const Vector3 from{ClampAngle180(m_StartRotation.x), ClampAngle180(m_StartRotation.y), ClampAngle180(m_StartRotation.z)};
        const Vector3 to{ClampAngle180(m_EndRotation.x), ClampAngle180(m_EndRotation.y), ClampAngle180(m_EndRotation.z)};
        // A speed of 0 or less gives no duration: such a movement ends at once.
        m_MovementDuration = m_MovementSpeed > 0.0f ? Vector3::Distance(from, to) / m_MovementSpeed : 0.0f;
    }
    m_Scheduled = true;
    m_ScheduledAt = Time::time() + static_cast<double>(Random::Range(m_WaitTimeMin, m_WaitTimeMax));
}

void ksBreath::StartMovement()
{
    m_Scheduled = false;
    // Timed from now rather than from m_ScheduledAt, so a late frame does not skip the start of
    // the movement.
    m_StartTime = Time::time();
    m_IsMoving = true;
}

void ksBreath::Update()
{
    if (m_Scheduled && Time::time() >= m_ScheduledAt)
        StartMovement();
    SceneObject* arm = m_Arm.Get();
    if (!m_IsMoving || !arm)
        return;
    const float a = m_MovementDuration > 0.0f
                        ? std::clamp(static_cast<float>(Time::time() - m_StartTime) / m_MovementDuration, 0.0f, 1.0f)
                        : 1.0f;
    // Smoothstep: 0.25 gives about 0.16 and 0.5 gives 0.5, with no speed at either end.
    const float h = 3.0f * a * a - 2.0f * a * a * a;
    Transform& t = arm->transform();
    t.SetLocalEulerAngles({m_StartRotation.x + h * DeltaAngle(m_StartRotation.x, m_EndRotation.x),
                           m_StartRotation.y + h * DeltaAngle(m_StartRotation.y, m_EndRotation.y), 0.0f});
    // However the rig is turned, the arm's world aim stays within the limits.
    const Vector3 world = t.eulerAngles();
    // Signed turns 340 into -20, which is limited to -12; unsigned it would end at 12, on the
    // opposite side.
    const float pitch = std::clamp(Signed(world.x), -s_Threshold_Low, s_Threshold_Low);
    const float yaw = std::clamp(Signed(world.y), -s_Threshold_High, s_Threshold_High);
    t.SetEulerAngles({pitch, yaw, 0.0f});
    if (a >= 1.0f)
    {
        StopMovement();
        CancelTarget();
        ComputeTarget();
    }
}
