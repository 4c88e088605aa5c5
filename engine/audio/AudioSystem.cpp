/*
 * Keeps the list of live audio sources and moves them through time once per frame. OnBeginFrame
 * advances the mixers first, then each registered source, and then passes the list to the backend.
 * Sources are held as bare pointers, so one must be unregistered before it is freed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> i_Backend) { SetBackend(std::move(i_Backend)); }

AudioSystem& AudioSystem::Get() { return Engine::Get().audio(); }

AudioSystem* AudioSystem::Existing()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->audio() : nullptr;
}

void AudioSystem::SetListenerVolume(float i_Volume) { m_ListenerVolume = std::clamp(i_Volume, 0.0f, 1.0f); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> i_Backend)
{
    // m_Backend is never null after this, so OnBeginFrame and backend() use it unchecked.
    m_Backend = i_Backend ? std::move(i_Backend) : std::make_unique<AudioBackend>();
}

void AudioSystem::Register(AudioSource* i_Source)
{
    if (std::find(m_Sources.begin(), m_Sources.end(), i_Source) == m_Sources.end())
        m_Sources.push_back(i_Source);
}

void AudioSystem::Unregister(AudioSource* i_Source) { std::erase(m_Sources, i_Source); }

void AudioSystem::OnBeginFrame()
{
    const float delta = Engine::Get().unscaledDeltaTime();
    AudioMixer::AdvanceAll(delta);
    for (AudioSource* source : m_Sources)
        source->Advance(delta);
    m_Backend->Mix(m_Sources);
}
