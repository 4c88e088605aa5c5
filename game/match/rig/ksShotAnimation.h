#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>

// The recoil kick: the arm's muzzle rises and comes back within the duration; a faster bullet
// kicks harder, from the minimum recoil at the minimum in-speed to the maximum at the maximum.
class ksShotAnimation : public Component
{
public:
    KS_CLONEABLE(ksShotAnimation)
    using Callback = std::function<void()>;

    float m_Duration = 0.1f; // seconds
    WeakRef<SceneObject> m_Arm;
    float m_MinInSpeed = 0.0f;
    float m_MaxInSpeed = 1.0f;
    float m_MinRecoil = 0.0f; // degrees
    float m_MaxRecoil = 0.0f;

    // Restarts the kick for a bullet of that initial speed; an earlier kick's callback is dropped.
    void Play(float i_InitialSpeed, Callback i_Callback);
    void Stop();
    void SetSpeedThresholds(float i_Min, float i_Max)
    {
        m_MinInSpeed = i_Min;
        m_MaxInSpeed = i_Max;
    }
    void SetRecoil(float i_Min, float i_Max)
    {
        m_MinRecoil = i_Min;
        m_MaxRecoil = i_Max;
    }
    // The kick in degrees for a bullet of that initial speed.
    float ComputeKick(float i_InitialSpeed) const;
    bool isPlaying() const { return m_AnimRoutine.IsRunning(); }

private:
    Coroutine Kick(Vector3 i_Start, Vector3 i_End, Callback i_Callback);

    CoroutineHandle m_AnimRoutine;
};
