#pragma once
#include "engine/scene/Component.h"

#include <cstdint>

// A playable placeholder for a particle burst: it emits for its duration (game seconds),
// then its particles live on for their lifetime. Nothing is drawn; the state is what effects
// and tests read.
class ParticleSystem : public Component
{
public:
    KS_CLONEABLE(ParticleSystem)

    float duration = 1.0f;      // seconds of emission
    float startLifetime = 0.5f; // seconds each particle lives
    float emissionRate = 20.0f; // particles per second
    bool looping = false;
    bool playOnAwake = false;
    uint32_t randomSeed = 0;

    void Play();
    // Stops emitting; the particles already out live on unless cleared.
    void Stop();
    void Clear() { m_Particles = 0; m_LastEmitted = m_Time; }
    bool isPlaying() const { return m_Emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_Emitting || m_Particles > 0; }
    // Playback time, at most the duration when not looping.
    float time() const { return m_Time; }
    int particleCount() const { return m_Particles; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_Emitting = false;
    float m_Time = 0.0f;
    float m_SinceStop = 0.0f;
    float m_LastEmitted = 0.0f;
    int m_Particles = 0;
};
