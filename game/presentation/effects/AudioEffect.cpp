/*
 * Plays a random clip and ends when the audio source falls silent. With no source or no clips it
 * finishes inside Play, so the completion callback runs before Play returns.
 */
#include "game/presentation/effects/AudioEffect.h"

#include "engine/core/Random.h"

void AudioEffect::OnAwake()
{
    m_AudioSource = gameObject()->GetComponentInChildren<AudioSource>(true);
    if (AudioSource* source = m_AudioSource.Get())
        source->playOnAwake = false;
}

void AudioEffect::OnPlay(const AnimEventCallback&)
{
    AudioSource* source = m_AudioSource.Get();
    if (!source || clips.empty())
    {
        Finish();
        return;
    }
    // The index relies on an exclusive upper bound: three clips need 0, 1 or 2.
    source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}

void AudioEffect::OnUpdate(float)
{
    if (AudioSource* source = m_AudioSource.Get(); source && !source->isPlaying())
        Finish();
}

void AudioEffect::OnStop()
{
    if (AudioSource* source = m_AudioSource.Get())
    {
        source->Stop();
        source->clip = nullptr;
    }
}
