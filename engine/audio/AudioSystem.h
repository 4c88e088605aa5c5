#pragma once
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

class AudioSource;

// Where sound goes. The null backend (tests, headless runs) plays nothing; playback time is
// kept by the audio system either way, so game code sees the same sources in every run.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual void OnPlay(const AudioSource&) {}
    virtual void OnStop(const AudioSource&) {}
    // Once per frame, after the sources advanced.
    virtual void Mix(const std::vector<AudioSource*>&) {}
};

// Advances every audio source of the running engine once per frame (before the frame's
// callbacks) and hands them to the backend.
class AudioSystem : public EngineSystem
{
public:
    // The system of the running engine, made on first use.
    static AudioSystem& Get();
    // The system of the running engine if one was made.
    static AudioSystem* Existing();

    void SetBackend(std::unique_ptr<AudioBackend> i_Backend);
    AudioBackend& backend() { return *m_Backend; }

    void Register(AudioSource* i_Source);
    void Unregister(AudioSource* i_Source);
    size_t sourceCount() const { return m_Sources.size(); }

    void OnBeginFrame() override;

private:
    std::unique_ptr<AudioBackend> m_Backend = std::make_unique<AudioBackend>();
    std::vector<AudioSource*> m_Sources;
};
