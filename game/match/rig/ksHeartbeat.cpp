/*
 * Passes Play and Stop to a weakly held audio source and silences it in Awake, so it waits for
 * Play.
 */
#include "game/match/rig/ksHeartbeat.h"

void ksHeartbeat::Awake()
{
    if (AudioSource* source = m_AudioSource.Get())
    {
        source->playOnAwake = false;
        source->Stop();
    }
}

void ksHeartbeat::Play()
{
    if (AudioSource* source = m_AudioSource.Get())
        source->Play();
}

void ksHeartbeat::Stop()
{
    if (AudioSource* source = m_AudioSource.Get())
        source->Stop();
}
