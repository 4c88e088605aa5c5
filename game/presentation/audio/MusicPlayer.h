#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/core/runtime/Singleton.h"
#include "game/presentation/audio/MusicPlaylist.h"

#include <functional>
#include <memory>

// The one music channel: a playlist started at a random track, then in list order, wrapping.
// A one-track playlist loops on the source.
class MusicPlayer : public Singleton<MusicPlayer>
{
public:
    void Initialize() {}
    static void InitializeMain() { Instance(); }

    void SetChannel(std::shared_ptr<AudioMixerGroup> i_Group);
    void SetPlaylist(std::shared_ptr<MusicPlaylist> i_Playlist);
    // Starts a random track in the next frame unless already playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Ends a running fade without its callback.
    void SetVolume(float i_Volume);
    // Fades the volume to the target over game seconds; a target of 0 pauses at the end.
    void FadeTo(float i_Volume, float i_Seconds, std::function<void()> i_OnDone);

    bool isPlaying() const { return m_Playing; }
    float volume() const { return m_AudioSource ? m_AudioSource->volume : 0.0f; }
    bool isPaused() const { return m_Paused; }
    int nextIndex() const { return m_NextIndex; }
    AudioSource* audioSource() const { return m_AudioSource.Get(); }

    KS_TWIN(SetChannel)
    KS_TWIN(SetPlaylist)
    KS_TWIN(Play)
    KS_TWIN(Stop)
    KS_TWIN(Pause)
    KS_TWIN(UnPause)
    KS_TWIN(SetVolume)
    KS_TWIN(FadeTo)
    KS_TWIN(isPlaying)
    KS_TWIN(volume)

protected:
    void Awake() override;
    void Update() override;

private:
    Coroutine FadeRoutine(float i_Volume, float i_Seconds, std::function<void()> i_OnDone);
    void StopFade();

    WeakRef<AudioSource> m_AudioSource;
    std::shared_ptr<MusicPlaylist> m_Playlist;
    int m_NextIndex = -1;
    bool m_Playing = false;
    bool m_Paused = false;
    CoroutineHandle m_FadeRoutine;
};
