/*
 * Tracks emission time and an estimated particle count rather than single particles; Play starts
 * the clock, and Update first runs the emission, then the die-off.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

void ParticleSystem::Awake()
{
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    m_Emitting = true;
    m_Time = 0.0f;
    m_LastEmitted = 0.0f;
    m_SinceStop = 0.0f;
}

void ParticleSystem::Stop()
{
    m_Emitting = false;
    m_SinceStop = 0.0f;
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime();
    if (m_Emitting)
    {
        m_Time += dt;
        if (m_Time >= duration)
        {
            // Wrapping keeps the overshoot: duration 1 at time 1.25 continues from 0.25. A zero
            // duration must take the other branch, as fmod by zero gives NaN.
            if (looping && duration > 0.0f)
                m_Time = std::fmod(m_Time, duration);
            else
            {
                m_Time = duration;
                m_Emitting = false;
                m_SinceStop = 0.0f;
            }
        }
        // A steady emission keeps about rate x lifetime particles alive.
        m_Particles = std::max(1, static_cast<int>(emissionRate * std::min(startLifetime, std::max(m_Time, dt))));
        return;
    }
    if (m_Particles > 0)
    {
        m_SinceStop += dt;
        // The count holds steady until a full lifetime has passed since the stop, then drops to
        // zero at once.
        if (m_SinceStop >= startLifetime)
            m_Particles = 0;
    }
}
