/*
 * Turns play and stop calls into SDL_mixer channels, with one map of decoded chunks by clip
 * address and one of channel numbers by source address. OnPlay finds or decodes the clip's chunk,
 * starts a channel and records it; Mix then compares each recorded channel with its source once
 * per frame and corrects volume and pause, or drops the entry. The keys are bare addresses, so an
 * entry is checked before the object behind it is read.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kChannels = 32;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string* o_Error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        if (o_Error)
            *o_Error = std::string("SDL audio: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Channels stop before their chunks are freed, and the chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : m_Chunks)
        Mix_FreeChunk(loaded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const std::shared_ptr<AudioClip>& i_Clip)
{
    if (!i_Clip)
        return nullptr;
    auto found = m_Chunks.find(i_Clip.get());
    if (found != m_Chunks.end())
    {
        // The weak pointer tells whether the address still belongs to the same clip: once the old
        // clip is gone it locks to null, which cannot equal i_Clip, checked above.
        if (found->second.clip.lock() == i_Clip)
            return found->second.chunk;
        // Another clip now lives where a freed one did.
        Mix_FreeChunk(found->second.chunk);
        m_Chunks.erase(found);
    }
    // Clips made from samples go through their WAV form; encoded ones are decoded by the mixer.
    std::string wav;
    const void* bytes = nullptr;
    size_t size = 0;
    if (!i_Clip->data().empty())
    {
        bytes = i_Clip->data().data();
        size = i_Clip->data().size();
    }
    else if (!i_Clip->pcm().empty())
    {
        wav = i_Clip->ToWav();
        bytes = wav.data();
        size = wav.size();
    }
    if (!bytes)
        return nullptr;
    // SDL_mixer converts the sound into a buffer of its own, so wav may end with this method; the
    // 1 makes it close the stream.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
    if (!chunk)
        SDL_Log("sound %s cannot be played: %s", i_Clip->name.c_str(), Mix_GetError());
    // A failed load is stored too, as a null chunk, so the clip is neither decoded nor logged
    // again on its next play.
    m_Chunks[i_Clip.get()] = {i_Clip, chunk};
    return chunk;
}

void SdlAudioBackend::OnPlay(const AudioSource& i_Source)
{
    OnStop(i_Source);
    Mix_Chunk* chunk = ChunkOf(i_Source.clip);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, i_Source.loop ? -1 : 0);
    if (channel < 0)
        return; // every channel busy: the one-shot is dropped
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(i_Source.effectiveVolume(), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    m_Channels[&i_Source] = channel;
}

void SdlAudioBackend::OnStop(const AudioSource& i_Source)
{
    auto found = m_Channels.find(&i_Source);
    if (found == m_Channels.end())
        return;
    Mix_HaltChannel(found->second);
    m_Channels.erase(found);
}

void SdlAudioBackend::Mix(const std::vector<AudioSource*>& i_Sources)
{
    // Channels of sources that stopped, ended or went away fall silent.
    for (auto it = m_Channels.begin(); it != m_Channels.end();)
    {
        // Presence is tested first because a source missing from the list may be freed already and
        // must not be dereferenced.
        const bool present = std::find(i_Sources.begin(), i_Sources.end(), it->first) != i_Sources.end();
        const bool sounding = present && (it->first->isPlaying() || it->first->isPaused());
        // Mix_Playing also counts a paused channel as playing, so a paused source keeps its
        // channel.
        if (!sounding || !Mix_Playing(it->second))
        {
            Mix_HaltChannel(it->second);
            it = m_Channels.erase(it);
            continue;
        }
        const AudioSource& source = *it->first;
        Mix_Volume(it->second, static_cast<int>(std::lround(std::clamp(source.effectiveVolume(), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (source.isPaused() != (Mix_Paused(it->second) != 0))
        {
            if (source.isPaused())
                Mix_Pause(it->second);
            else
                Mix_Resume(it->second);
        }
        ++it;
    }
}

int SdlAudioBackend::ChannelOf(const AudioSource& i_Source) const
{
    auto found = m_Channels.find(&i_Source);
    return found == m_Channels.end() ? -1 : found->second;
}
