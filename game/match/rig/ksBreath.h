#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The shooter's breathing: the arm drifts from one random point of a ring of directions to the
// next, each movement eased in and out, while its world pitch and yaw stay within limits.
class ksBreath : public Component
{
public:
    KS_CLONEABLE(ksBreath)

    static constexpr float s_Threshold_Low = 12.0f;  // limit of the arm's world pitch, degrees
    static constexpr float s_Threshold_High = 20.0f; // limit of the arm's world yaw, degrees

    float m_AmplitudeMin = 0.0f; // inner and outer radius of the sway, degrees
    float m_AmplitudeMax = 3.0f;
    float m_WaitTimeMin = 0.0f; // pause before each movement, seconds
    float m_WaitTimeMax = 0.0f;
    float m_MovementTime = 1.0f;  // seconds of one movement; 0 or less: from the speed
    float m_MovementSpeed = 2.0f; // degrees per second when the time is 0 or less
    WeakRef<SceneObject> m_Arm;   // the node it turns
    Vector3 m_StartRotation = {}; // local Euler angles of the current movement
    Vector3 m_EndRotation = {};
    float m_MovementDuration = 0.0f;
    double m_StartTime = 0.0;
    bool m_IsMoving = false;

    // Starts swaying from where the arm is.
    void Play();
    // Stops; the arm stays where it is.
    void Stop();
    void SetAmplitude(float i_Min, float i_Max)
    {
        m_AmplitudeMin = i_Min;
        m_AmplitudeMax = i_Max;
    }
    void SetWaitTime(float i_Min, float i_Max)
    {
        m_WaitTimeMin = i_Min;
        m_WaitTimeMax = i_Max;
    }
    void SetMovementTime(float i_Seconds) { m_MovementTime = i_Seconds; }
    void SetMovementSpeed(float i_DegreesPerSecond) { m_MovementSpeed = i_DegreesPerSecond; }
    // Picks the next point, spread evenly over the ring, and schedules the movement to it.
    void ComputeTarget();
    void CancelTarget();
    void StartMovement();
    void StopMovement() { m_IsMoving = false; }
    bool isScheduled() const { return m_Scheduled; }

    // Below 180 limited to [0, 180]; above, taken as angle - 360 and limited to [-180, 0].
    static float ClampAngle180(float i_Angle);
    // Brought into [0, 360] by one turn at most, then limited to [min, max].
    static float ClampAngle(float i_Angle, float i_Min, float i_Max);

protected:
    void Update() override;

private:
    bool m_Scheduled = false;
    double m_ScheduledAt = 0.0;
};
