#pragma once
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// The aiming node: a finger (the mouse) pressed anywhere but on a button and dragged turns it,
// with inertia, within pitch and yaw limits. A press on a button (the fire button, the pause
// button) never turns the aim.
//
// The drag is measured against what the player sees: a drag across the screen's height turns
// the view by about the field of view of the camera the player aims through, the scope's while
// it is on (so a stronger scope turns finer), else the eye's. The weapon's precision record
// gives the speeds in a phone's terms; the scales below keep the shape of its smoothing (a
// clamped raw velocity that the smoothed one follows, decaying after the release) and make it
// follow a hand on any screen.
class ksCameraControl : public Component
{
public:
    KS_CLONEABLE(ksCameraControl)

    // Rotation speed 0.01 turns the view by one field of view per screen height of drag; the
    // precision tables' 0.012 to 0.014 turn it by a little more.
    static constexpr float s_ViewsPerRotationSpeed = 100.0f;
    // Touch inertia 0.0085 (the tables' value) lets the velocity follow the pointer within about
    // 60 ms; release inertia 0.0092 stops the aim within about as long after the release.
    static constexpr float s_InertiaScale = 2000.0f;
    // Screen heights per frame for each unit of the speed clamp: the tables' 3 allows a twelfth
    // of the screen in one frame, more than a hand moves while aiming.
    static constexpr float s_SpeedClampScale = 1.0f / 36.0f;
    // The view's field of view when no camera is given.
    static constexpr float s_DefaultFieldOfView = 60.0f;

    float m_MinimumX = -12.0f; // pitch limits, degrees (local, signed)
    float m_MaximumX = 12.0f;
    float m_MinimumY = -20.0f; // yaw limits, degrees (local, signed)
    float m_MaximumY = 20.0f;
    Vector3 m_LastPosition = {}; // pointer position of the drag's previous frame, pixels
    Vector3 m_LastVelocity = {}; // smoothed drag velocity, pixels per frame
    bool m_IsDragging = false;
    int m_DragPointer = -1; // the mouse (-1) or the finger that drags
    bool m_ControlEnabled = false;
    float m_MaxSpeed = 100.0f;       // clamp of each component of the raw drag velocity (scaled above)
    float m_RotationSpeed = 15.0f;   // turn per pixel of velocity (scaled above)
    float m_IntertiaTouch = 0.005f;  // smoothing rate while dragging (scaled above)
    float m_IntertiaRelease = 1.0f;  // decay rate after the finger is lifted (scaled above)
    // Scene configuration: the cameras the player aims through.
    WeakRef<Camera> m_EyeCamera;
    WeakRef<Camera> m_ScopeCamera;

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

    // The field of view the drag is measured against, degrees.
    float aimFieldOfView() const;
    // Degrees the aim turns for one pixel of (smoothed) drag on this screen.
    float degreesPerPixel() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ResetDrag();
    // Limits local pitch and yaw, sets roll 0; answers the limited signed angles.
    Vector2 ApplyLimits();
};
