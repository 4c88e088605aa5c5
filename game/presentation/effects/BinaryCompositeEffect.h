#pragma once
#include "game/presentation/effects/Effect.h"

// Plays two effects together and finishes once both have finished by itself.
class BinaryCompositeEffect : public Effect
{
public:
    KS_CLONEABLE(BinaryCompositeEffect)
    BinaryCompositeEffect() = default;
    // A copy refers to the copies of the template's own child effects.
    BinaryCompositeEffect(const BinaryCompositeEffect& i_Other);

    WeakRef<Effect> firstEffect;
    WeakRef<Effect> secondEffect;

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback&) override {}
    void OnStop() override {}
    void OnUpdate(float i_DeltaTime) override;
    void NotifyPlay(const AnimEventCallback& i_OnEvent) override;
    void NotifyStop() override;

private:
    bool m_FirstEffectCompleted = false;
    bool m_SecondEffectCompleted = false;
    uint64_t m_PlayCount = 0;
    std::string m_FirstPath;
    std::string m_SecondPath;
};
