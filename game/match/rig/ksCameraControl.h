#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The aiming node: a finger dragged on the left half of the screen turns it, with inertia,
// within pitch and yaw limits. The right half is the fire button's and never turns the aim.
class ksCameraControl : public Component
{
public:
    KS_CLONEABLE(ksCameraControl)

    float m_MinimumX = -12.0f; // pitch limits, degrees (local, signed)
    float m_MaximumX = 12.0f;
    float m_MinimumY = -20.0f; // yaw limits, degrees (local, signed)
    float m_MaximumY = 20.0f;
    Vector3 m_LastPosition = {}; // pointer position of the drag's previous frame, pixels
    Vector3 m_LastVelocity = {}; // smoothed drag velocity, pixels per frame
    bool m_IsDragging = false;
    bool m_ControlEnabled = false;
    float m_MaxSpeed = 100.0f;       // clamp of each component of the raw drag velocity
    float m_RotationSpeed = 15.0f;   // degrees per pixel of velocity
    float m_IntertiaTouch = 0.005f;  // smoothing rate while dragging
    float m_IntertiaRelease = 1.0f;  // decay rate after the finger is lifted

    // Off also forgets the drag and its velocity.
    void SetControlEnabled(bool i_Enabled);
    // The node's local rotation becomes the angles; the drag is forgotten.
    void SetRotation(Vector3 i_EulerAngles);
    // Faces the world point upright, within the limits; the drag is forgotten.
    void LookAt(Vector3 i_WorldPoint);
    void SetMaxSpeed(float i_Speed) { m_MaxSpeed = i_Speed; }
    void SetRotationSpeed(float i_Speed) { m_RotationSpeed = i_Speed; }
    void SetInertia(float i_Touch, float i_Release)
    {
        m_IntertiaTouch = i_Touch;
        m_IntertiaRelease = i_Release;
    }
    // An angle below 180 limited to [0, max]; above, taken as angle - 360 and limited to [min, 0].
    static float ClampAngle(float i_Angle, float i_Min, float i_Max);

protected:
    void Start() override;
    void Update() override;

private:
    void ResetDrag();
    // Limits local pitch and yaw, sets roll 0; answers the limited signed angles.
    Vector2 ApplyLimits();
};
