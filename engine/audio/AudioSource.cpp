/*
 * Tracks the playback state and position of one source and tells the audio backend when it starts
 * and stops. Awake registers the source for per-frame Advance calls, and OnDestroy takes it out
 * again. Position comes from elapsed time and not from the backend, so it also moves when there is
 * no audio system to notify.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

#include <cmath>

void AudioSource::Awake()
{
    AudioSystem::Get().Register(this);
    m_Registered = true;
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy()
{
    if (m_Registered)
        if (AudioSystem* system = AudioSystem::Existing())
            system->Unregister(this);
    m_Registered = false;
}

void AudioSource::Play()
{
    if (!clip)
        return;
    // Playing again restarts from the beginning. The state is set first, so the backend sees a
    // source already playing at 0.
    m_Playing = true;
    m_Paused = false;
    m_Time = 0.0f;
    if (AudioSystem* system = AudioSystem::Existing())
        system->backend().OnPlay(*this);
}

void AudioSource::Stop()
{
    // Remembered before clearing, so a source that already ended is not reported as stopped twice.
    const bool was = m_Playing;
    m_Playing = false;
    m_Paused = false;
    m_Time = 0.0f;
    if (was)
        if (AudioSystem* system = AudioSystem::Existing())
            system->backend().OnStop(*this);
}

void AudioSource::Pause()
{
    if (m_Playing)
        m_Paused = true;
}

void AudioSource::UnPause() { m_Paused = false; }

float AudioSource::effectiveVolume() const
{
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->effectiveVolume() : 1.0f;
    return volume * group * (ignoreListenerVolume ? 1.0f : AudioListener::volume());
}

void AudioSource::Advance(float i_Seconds)
{
    if (!isPlaying())
        return;
    if (!clip)
    {
        Stop();
        return;
    }
    // A negative pitch also moves forward: -2 over half a second adds one second.
    m_Time += i_Seconds * std::fabs(pitch);
    const float length = clip->length();
    if (m_Time < length)
        return;
    // Keeps the overshoot when looping: 2.5 in a 2-second clip becomes 0.5. A clip of length 0
    // stops, as fmod by zero gives no number.
    if (loop && length > 0.0f)
        m_Time = std::fmod(m_Time, length);
    else
        Stop();
}
