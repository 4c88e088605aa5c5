/*
 * Declares a component that plays any number of copies of one template at the same time. Callers
 * set the template, then call a PlayEffect form; the spawned copies are tracked until they end or
 * the component is disabled.
 */
#pragma once
#include "game/presentation/effects/Effect.h"

#include <vector>

// Spawns copies of one effect template and, when asked to, recycles them once they end.
class EffectInstancer : public Component
{
public:
    KS_CLONEABLE(EffectInstancer)

    std::vector<WeakRef<Effect>> spawnedEffect;
    // The template, held weakly: once it is gone, PlayEffect does nothing.
    WeakRef<Effect> effect;
    // When false, Update and OnDisable leave the copies and the list alone, so whoever uses them
    // must hand them back.
    bool recycleEffects = true;

    // Affects later plays only; copies already spawned carry on.
    void SetEffect(Effect* i_Template) { effect = i_Template; }

    void PlayEffect(Vector3 i_Position, AnimCompletedCallback i_OnCompleted = {}, AnimEventCallback i_OnEvent = {});
    void PlayEffect(Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted = {}, AnimEventCallback i_OnEvent = {});
    void PlayEffect(Vector3 i_Position, Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted = {},
                    AnimEventCallback i_OnEvent = {});
    // The fullest form; the shorter ones pass no parent, or a default position or rotation, for
    // what they leave out.
    void PlayEffect(SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted = {},
                    AnimEventCallback i_OnEvent = {});
    void PlayEffect(SceneObject* i_Parent, Vector3 i_Position, AnimCompletedCallback i_OnCompleted = {},
                    AnimEventCallback i_OnEvent = {});
    void PlayEffect(SceneObject* i_Parent, AnimCompletedCallback i_OnCompleted = {}, AnimEventCallback i_OnEvent = {});
    void PlayEffect(AnimCompletedCallback i_OnCompleted = {}, AnimEventCallback i_OnEvent = {});

protected:
    void Update() override;
    void OnDisable() override;

private:
    void InternalPlayEffect(SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation,
                            AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent);
};
