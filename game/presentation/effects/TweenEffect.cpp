/*
 * Turns the end of a child tween into the end of the effect, through a subscription made on play
 * and dropped on stop.
 */
#include "game/presentation/effects/TweenEffect.h"

void TweenEffect::OnAwake() { m_Tween = gameObject()->GetComponentInChildren<UITweener>(true); }

void TweenEffect::OnPlay(const AnimEventCallback&)
{
    UITweener* tween = m_Tween.Get();
    if (!tween)
    {
        Finish();
        return;
    }
    // Replaying without a stop keeps the single subscription.
    if (!m_TweenFinished.connected())
        m_TweenFinished = tween->onFinished.Connect(this, &TweenEffect::OnTweenCompleted);
    tween->PlayForward();
}

void TweenEffect::OnStop()
{
    m_TweenFinished.Disconnect();
}

void TweenEffect::OnTweenCompleted()
{
    if (isPlaying())
        Finish();
}
