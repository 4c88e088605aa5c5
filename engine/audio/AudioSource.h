#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <memory>

// Plays one clip at a time into a mixer group. Playback time runs in real (unscaled) time,
// advanced by the audio system each frame; a clip that reaches its end stops unless looping.
class AudioSource : public Component
{
public:
    KS_CLONEABLE(AudioSource)

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool ignoreListenerVolume = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Sounding now: started, not paused, not yet at its end.
    bool isPlaying() const { return m_Playing && !m_Paused; }
    bool isPaused() const { return m_Playing && m_Paused; }
    // Seconds into the clip.
    float time() const { return m_Time; }
    // What reaches the speakers: own volume, times its mixer group's (and that group's parents'),
    // times the listener's unless ignored.
    float effectiveVolume() const;

    // Called by the audio system once per frame.
    void Advance(float i_Seconds);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_Playing = false;
    bool m_Paused = false;
    float m_Time = 0.0f;
    bool m_Registered = false;
};
