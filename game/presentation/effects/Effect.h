#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/effects/IEffect.h"

// Something that plays once and reports its end: the completion callback runs exactly once
// when the effect finishes by itself, and never when it is stopped, hidden, disabled or loses
// the anchor it follows.
class Effect : public Component, public IEffect
{
public:
    Effect() = default;
    Effect(const Effect& i_Other);

    bool isPlaying() const override { return m_IsPlaying; }
    // Ignored while playing (the new callback is dropped, never called).
    void Play(AnimCompletedCallback i_OnCompleted = {}, AnimEventCallback i_OnEvent = {}) override;
    void Stop() override;

    // Places the effect at a world pose, following the anchor from then on when one is given.
    void SetTargetTransform(Vector3 i_WorldPosition, Quaternion i_WorldRotation, Transform* i_Anchor);
    void UpdatePosition();

    bool followTransform() const { return m_FollowTransform; }
    Transform* targetTransform() const;

protected:
    virtual void OnPlay(const AnimEventCallback& i_OnEvent) = 0;
    virtual void OnStop() = 0;
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate(float /*i_DeltaTime*/) {}
    virtual void NotifyPlay(const AnimEventCallback& /*i_OnEvent*/) {}
    virtual void NotifyStop() {}

    // For the kinds: their work is done.
    void Finish();

    void Awake() final;
    void Start() final;
    void Update() final;
    void OnDisable() override;

private:
    void StopSilently();

    bool m_IsPlaying = false;
    AnimCompletedCallback m_AnimCompletedCallback;
    bool m_FollowTransform = false;
    WeakRef<SceneObject> m_TargetTransform;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
};
