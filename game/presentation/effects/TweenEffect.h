#pragma once
#include "engine/ui/UITweener.h"
#include "game/presentation/effects/Effect.h"

// Plays the tween of its object forward and finishes when the tween ends.
class TweenEffect : public Effect
{
public:
    KS_CLONEABLE(TweenEffect)
    UITweener* tween() const { return m_Tween.Get(); }

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback& i_OnEvent) override;
    void OnStop() override;

    WeakRef<UITweener> m_Tween;

private:
    void OnTweenCompleted();
    bool m_Subscribed = false;
};
