#pragma once
#include "engine/render/ParticleSystem.h"
#include "game/presentation/effects/Effect.h"

#include <cstdint>

// Plays the particle system of its object and finishes when its emission stops or when its
// last particle dies.
class ParticleEffect : public Effect
{
public:
    enum class FinishType
    {
        AllParticlesDie = 0,
        EmissionIsStopped = 1,
    };

    KS_CLONEABLE(ParticleEffect)
    bool clearOnStop = true;
    FinishType finishWhen = FinishType::EmissionIsStopped;

    void SetParticleSeed(uint32_t i_Seed);

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback& i_OnEvent) override;
    void OnUpdate(float i_DeltaTime) override;
    void OnStop() override;

private:
    WeakRef<ParticleSystem> m_ParticleSystem;
};
