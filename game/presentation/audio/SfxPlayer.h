#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "game/core/runtime/Singleton.h"
#include "game/presentation/audio/SfxDescriptor.h"

#include <deque>
#include <memory>
#include <vector>

// One-shot sounds on a fixed pool of sources made once at creation. A sound is dropped,
// silently, while every source is busy; finished sources return to the pool each frame.
class SfxPlayer : public Singleton<SfxPlayer>
{
public:
    static constexpr int maxAudioSources = 128;

    void Initialize() {}
    static void InitializeMain() { Instance(); }

    void Play(const std::shared_ptr<AudioClip>& i_Clip);
    void Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group);
    void Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group, float i_Volume);
    void Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group, float i_Volume,
              float i_Pitch);
    void Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group, float i_Volume,
              float i_Pitch, Vector3 i_Position, Quaternion i_Rotation);
    // Plays at the descriptor's volume clamped to 0..1; nothing for a missing descriptor.
    void Play(const SfxDescriptor* i_Descriptor);
    KS_TWIN(Play)

    size_t idleCount() const { return pool.size(); }
    size_t playingCount() const { return activatedInstances.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::deque<WeakRef<AudioSource>> pool;
    std::vector<WeakRef<AudioSource>> activatedInstances;
};
