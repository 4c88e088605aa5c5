#pragma once
#include "game/presentation/effects/Effect.h"

#include <vector>

// Plays its effects together and finishes, in its own per-frame step, once each of them has
// finished by itself. An entry may be missing; one already playing when the composite starts
// is left alone and never counts as finished.
class CompositeEffect : public Effect
{
public:
    KS_CLONEABLE(CompositeEffect)
    CompositeEffect() = default;
    // A copy refers to the copies of the template's own child effects.
    CompositeEffect(const CompositeEffect& i_Other);

    std::vector<WeakRef<Effect>> effects;

    bool AllFinished() const { return m_RealEffectsCount == m_Finished; }

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback&) override {}
    void OnStop() override {}
    void OnUpdate(float i_DeltaTime) override;
    void NotifyPlay(const AnimEventCallback& i_OnEvent) override;
    void NotifyStop() override;

private:
    int m_RealEffectsCount = 0;
    int m_Finished = 0;
    uint64_t m_PlayCount = 0;
    std::vector<std::string> m_EffectPaths;
};
