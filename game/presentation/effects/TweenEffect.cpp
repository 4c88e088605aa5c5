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
    if (!m_Subscribed)
    {
        tween->onFinished.Subscribe(this, &TweenEffect::OnTweenCompleted);
        m_Subscribed = true;
    }
    tween->PlayForward();
}

void TweenEffect::OnStop()
{
    if (UITweener* tween = m_Tween.Get(); tween && m_Subscribed)
        tween->onFinished.Unsubscribe(this, &TweenEffect::OnTweenCompleted);
    m_Subscribed = false;
}

void TweenEffect::OnTweenCompleted()
{
    if (isPlaying())
        Finish();
}
