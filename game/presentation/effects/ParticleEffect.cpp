/*
 * Drives the particle system found below its object through the play, update and stop hooks; it is
 * held weakly and checked at each use, so a play without one finishes at once.
 */
#include "game/presentation/effects/ParticleEffect.h"

void ParticleEffect::OnAwake() { m_ParticleSystem = gameObject()->GetComponentInChildren<ParticleSystem>(true); }

void ParticleEffect::SetParticleSeed(uint32_t i_Seed)
{
    if (ParticleSystem* system = m_ParticleSystem.Get())
        system->randomSeed = i_Seed;
}

void ParticleEffect::OnPlay(const AnimEventCallback&)
{
    if (ParticleSystem* system = m_ParticleSystem.Get())
        system->Play();
    else
        Finish();
}

void ParticleEffect::OnUpdate(float)
{
    ParticleSystem* system = m_ParticleSystem.Get();
    if (!system)
        return;
    const bool done = finishWhen == FinishType::EmissionIsStopped ? system->time() == system->duration : !system->IsAlive();
    if (done)
        Finish();
}

void ParticleEffect::OnStop()
{
    if (ParticleSystem* system = m_ParticleSystem.Get())
    {
        system->Stop();
        // With clearOnStop off, Clear is skipped and particles already out are left to the system.
        if (clearOnStop)
            system->Clear();
    }
}
