#pragma once
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/effects/Effect.h"

// Plays the "Playing" state of its object's animator and finishes once the animator reaches
// "Finish"; stopping puts it back to "Wait" and clears the sprite.
class AnimatorEffect : public Effect
{
public:
    KS_CLONEABLE(AnimatorEffect)

    static const int s_WaitStateHash;
    static const int s_FinishStateHash;
    static const int s_PlayingStateHash;

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback& i_OnEvent) override;
    void OnUpdate(float i_DeltaTime) override;
    void OnStop() override;

private:
    WeakRef<Animator> m_Animator;
    WeakRef<SpriteRenderer> m_SpriteRenderer;
};
