/*
 * Drives an effect through three animator states: play jumps to one, the per-frame step polls
 * layer 0 for the second, and the end returns to the third. Without both an animator and a sprite
 * renderer it finishes at once, inside Play.
 */
#include "game/presentation/effects/AnimatorEffect.h"

const int AnimatorEffect::s_WaitStateHash = Animator::StringToHash("Wait");
const int AnimatorEffect::s_FinishStateHash = Animator::StringToHash("Finish");
const int AnimatorEffect::s_PlayingStateHash = Animator::StringToHash("Playing");

void AnimatorEffect::OnAwake()
{
    m_Animator = gameObject()->GetComponentInChildren<Animator>(true);
    m_SpriteRenderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
}

void AnimatorEffect::OnPlay(const AnimEventCallback&)
{
    Animator* animator = m_Animator.Get();
    if (animator && m_SpriteRenderer.Get())
        animator->CrossFade(s_PlayingStateHash, 0.0f);
    else
        Finish();
}

void AnimatorEffect::OnUpdate(float)
{
    Animator* animator = m_Animator.Get();
    if (animator && m_SpriteRenderer.Get() && animator->GetCurrentAnimatorStateInfo(0).shortNameHash == s_FinishStateHash)
        Finish();
}

void AnimatorEffect::OnStop()
{
    // Finish also comes through here, so the animator has left "Finish" before the next play polls
    // for it.
    if (Animator* animator = m_Animator.Get())
        animator->CrossFade(s_WaitStateHash, 0.0f);
    if (SpriteRenderer* sprite = m_SpriteRenderer.Get())
        sprite->sprite.reset();
}
