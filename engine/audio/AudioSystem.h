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
// callbacks) and hands them to the backend. The engine owns one (Engine::audio()), made
// with the backend its configuration chooses.
class AudioSystem : public EngineSystem
{
public:
    // The null backend when none is given.
    explicit AudioSystem(std::unique_ptr<AudioBackend> i_Backend = nullptr);

    // The system of the running engine.
    static AudioSystem& Get();
    // The system of the running engine, or none when no engine runs.
    static AudioSystem* Existing();

    void SetBackend(std::unique_ptr<AudioBackend> i_Backend);
    AudioBackend& backend() { return *m_Backend; }

    void Register(AudioSource* i_Source);
    void Unregister(AudioSource* i_Source);
    size_t sourceCount() const { return m_Sources.size(); }

    // The listener's volume (AudioListener), 0..1, 1 when a run starts.
    float listenerVolume() const { return m_ListenerVolume; }
    void SetListenerVolume(float i_Volume);

    void OnBeginFrame() override;

private:
    std::unique_ptr<AudioBackend> m_Backend;
    std::vector<AudioSource*> m_Sources;
    float m_ListenerVolume = 1.0f;
};
