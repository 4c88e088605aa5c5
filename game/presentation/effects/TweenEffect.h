#pragma once
#include "engine/ui/UITweener.h"
#include "game/presentation/effects/Effect.h"

// Plays the tween of its object forward and finishes when the tween ends.
class TweenEffect : public Effect
{
public:
    KS_CLONEABLE(TweenEffect)
    TweenEffect() = default;
    // A copy starts with no subscription of its own.
    TweenEffect(const TweenEffect& i_Other) : Effect(i_Other), m_Tween(i_Other.m_Tween) {}
    UITweener* tween() const { return m_Tween.Get(); }

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback& i_OnEvent) override;
    void OnStop() override;

    WeakRef<UITweener> m_Tween;

private:
    void OnTweenCompleted();
    ScopedConnection m_TweenFinished;
};
