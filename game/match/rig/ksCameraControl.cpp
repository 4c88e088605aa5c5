/*
 * Turns pointer drags into rotation of its own node. Update sums the frame's drag, lets a smoothed
 * velocity follow it, rotates by that velocity times degreesPerPixel and then applies the limits;
 * after the release the velocity decays. SetRotation, LookAt and switching control off clear both
 * drag and velocity, so no old motion carries into the new aim. While control is off, Update
 * leaves the node alone.
 */
#include "game/match/rig/ksCameraControl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

namespace
{
float Clamp01(float i_Value) { return std::clamp(i_Value, 0.0f, 1.0f); }
}

float ksCameraControl::ClampAngle(float i_Angle, float i_Min, float i_Max)
{
    // Expects 0 to 360 and returns signed angles: with a minimum of -12, 350 becomes -10 and 340
    // becomes -12. The max and min with 0 keep the bounds of std::clamp in order.
    if (i_Angle < 180.0f)
        return std::clamp(i_Angle, 0.0f, std::max(i_Max, 0.0f));
    return std::clamp(i_Angle - 360.0f, std::min(i_Min, 0.0f), 0.0f);
}

void ksCameraControl::Start() { transform().localRotation = Quaternion::identity(); }

float ksCameraControl::aimFieldOfView() const
{
    if (const Camera* scope = m_ScopeCamera.Get(); scope && scope->isActiveAndEnabled())
        return scope->fieldOfView;
    if (const Camera* eye = m_EyeCamera.Get())
        return eye->fieldOfView;
    return s_DefaultFieldOfView;
}

float ksCameraControl::degreesPerPixel() const
{
    // Rotation speed 0.01, a 60 degree view and a height of 1000 pixels give 0.06 degrees per
    // pixel, so 60 degrees for a full-height drag.
    return m_RotationSpeed * s_ViewsPerRotationSpeed * aimFieldOfView() / static_cast<float>(std::max(Screen::height(), 1));
}

void ksCameraControl::ResetDrag()
{
    m_IsDragging = false;
    m_LastPosition = {};
    m_LastVelocity = {};
}

void ksCameraControl::SetControlEnabled(bool i_Enabled)
{
    m_ControlEnabled = i_Enabled;
    if (!i_Enabled)
        ResetDrag();
}

void ksCameraControl::SetRotation(Vector3 i_EulerAngles)
{
    // No limits are applied here; the next Update with control on applies them.
    transform().SetLocalEulerAngles(i_EulerAngles);
    ResetDrag();
}

void ksCameraControl::LookAt(Vector3 i_WorldPoint)
{
    transform().LookAt(i_WorldPoint, Vector3::up());
    ApplyLimits();
    ResetDrag();
}

Vector2 ksCameraControl::ApplyLimits()
{
    const Vector3 angles = transform().localEulerAngles();
    const float pitch = ClampAngle(angles.x, m_MinimumX, m_MaximumX);
    const float yaw = ClampAngle(angles.y, m_MinimumY, m_MaximumY);
    transform().SetLocalEulerAngles({pitch, yaw, 0.0f});
    return {pitch, yaw};
}

void ksCameraControl::Update()
{
    if (!m_ControlEnabled)
        return;
    // The frame's pointer events in order (the mouse, or the touch screen's fingers): a press and
    // a release within one frame still begin and end a drag, and every stretch of it counts.
    Vector3 raw{};
    for (const PointerEvent& e : Input::pointerEvents())
    {
        const Vector3 p{e.position.x, e.position.y, 0.0f};
        if (e.action == PointerAction::Down)
        {
            // A press on a button is the button's, whatever lies around it.
            if (!m_IsDragging && !UIEventSystem::Raycast(e.position))
            {
                m_IsDragging = true;
                m_DragPointer = e.pointerId;
                m_LastPosition = p;
            }
            continue;
        }
        if (!m_IsDragging || e.pointerId != m_DragPointer)
            continue;
        // Summed before the release is handled, so the stretch up to the lifting point still
        // counts.
        raw += p - m_LastPosition;
        m_LastPosition = p;
        if (e.action == PointerAction::Up)
            m_IsDragging = false;
    }
    const float dt = Time::deltaTime();
    // A speed clamp of 3 on a screen 1080 high allows 90 pixels per frame.
    const float maxSpeed = m_MaxSpeed * s_SpeedClampScale * static_cast<float>(Screen::height());
    if (m_IsDragging || raw != Vector3::zero())
    {
        raw = {std::clamp(raw.x, -maxSpeed, maxSpeed), std::clamp(raw.y, -maxSpeed, maxSpeed), 0.0f};
        // The factor is capped at 1, so a long frame reaches the raw velocity without overshooting
        // it.
        m_LastVelocity = Vector3::Lerp(m_LastVelocity, raw, Clamp01(dt * m_IntertiaTouch * s_InertiaScale));
    }
    else
        // Lifted: the aim coasts to rest.
        m_LastVelocity = Vector3::Lerp(m_LastVelocity, Vector3::zero(), Clamp01(dt * m_IntertiaRelease * s_InertiaScale));

    // Drag right turns right, drag up raises the aim.
    const float turn = degreesPerPixel();
    transform().Rotate(Vector3::up(), turn * m_LastVelocity.x, Space::World);
    transform().Rotate(Vector3::right(), -(turn * m_LastVelocity.y), Space::World);
    const Vector2 limited = ApplyLimits();
    // At a limit the aim stops dead instead of drifting along it.
    if (limited.x <= m_MinimumX || limited.x >= m_MaximumX)
        m_LastVelocity.y = 0.0f;
    // Yaw comes from the horizontal drag, hence angle y is tested and velocity x cleared; the
    // other axis may go on moving.
    if (!(limited.y > m_MinimumY && limited.y < m_MaximumY))
        m_LastVelocity.x = 0.0f;
}
