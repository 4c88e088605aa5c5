#include "game/presentation/effects/ksCurrencyMovementEffect.h"

void ksCurrencyMovementEffect::OnAwake()
{
    TweenEffect::OnAwake();
    m_TweenPosition = gameObject()->GetComponent<TweenPosition>();
}

TweenPosition* ksCurrencyMovementEffect::tweenPosition() const
{
    // Set up before its first frame (a copy just made), the tween is looked up on demand.
    if (!m_TweenPosition && gameObject())
        return gameObject()->GetComponent<TweenPosition>();
    return m_TweenPosition.Get();
}

void ksCurrencyMovementEffect::SetPositions(Vector3 i_From, Vector3 i_To)
{
    if (TweenPosition* tween = tweenPosition())
    {
        tween->from = i_From;
        tween->to = i_To;
    }
}

void ksCurrencyMovementEffect::SetMovementDuration(float i_Seconds)
{
    if (TweenPosition* tween = tweenPosition())
        tween->duration = i_Seconds;
}
