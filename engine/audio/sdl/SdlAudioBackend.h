#pragma once
#include "engine/audio/AudioSystem.h"

#include <map>
#include <memory>
#include <string>

class AudioClip;
struct Mix_Chunk;

// Plays the engine's audio sources through SDL_mixer: each sounding source on a channel of
// its own (one-shots, loops and music alike), its volume following the source's effective
// volume every frame: its mixer group's volume scales it, the listener's volume (the sound
// switch) mutes it.
class SdlAudioBackend final : public AudioBackend
{
public:
    // Nothing (with the reason in o_Error) when no audio device opens.
    static std::unique_ptr<SdlAudioBackend> Create(std::string* o_Error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void OnPlay(const AudioSource& i_Source) override;
    void OnStop(const AudioSource& i_Source) override;
    void Mix(const std::vector<AudioSource*>& i_Sources) override;

    // The channel the source sounds on, -1 when silent.
    int ChannelOf(const AudioSource& i_Source) const;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& i_Clip);

    struct Loaded
    {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Loaded> m_Chunks;
    std::map<const AudioSource*, int> m_Channels;
};
