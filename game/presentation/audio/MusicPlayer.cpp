/*
 * Drives one AudioSource through a playlist: Play picks an index, and Update starts the track at
 * that index once the source is quiet, then moves the index on. m_Playing and m_Paused record what
 * was asked for, not what the source reports, so the gap between tracks still counts as playing.
 * SetPlaylist stops playback, so Play has to follow it.
 */
#include "game/presentation/audio/MusicPlayer.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

void MusicPlayer::Awake()
{
    AudioSource* source = GetComponent<AudioSource>();
    if (!source)
    {
        source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    source->ignoreListenerVolume = false;
    source->Stop();
    m_AudioSource = source;
}

void MusicPlayer::SetChannel(std::shared_ptr<AudioMixerGroup> i_Group)
{
    if (m_AudioSource)
        m_AudioSource->outputAudioMixerGroup = std::move(i_Group);
}

void MusicPlayer::SetPlaylist(std::shared_ptr<MusicPlaylist> i_Playlist)
{
    Stop();
    m_Playlist = std::move(i_Playlist);
    // -1 means no track is chosen; Update does nothing until Play picks one.
    m_NextIndex = -1;
    if (m_AudioSource)
    {
        m_AudioSource->clip = nullptr;
        m_AudioSource->loop = m_Playlist && m_Playlist->tracksCount() == 1;
    }
}

void MusicPlayer::Play()
{
    if (!m_Playing && m_Playlist && m_Playlist->tracksCount() > 0)
        m_NextIndex = Random::Range(0, m_Playlist->tracksCount());
    m_Playing = true;
    m_Paused = false;
}

void MusicPlayer::Stop()
{
    if (m_AudioSource)
        m_AudioSource->Stop();
    m_Playing = false;
    m_Paused = false;
}

void MusicPlayer::Pause()
{
    if (m_AudioSource)
        m_AudioSource->Pause();
    m_Paused = true;
}

void MusicPlayer::UnPause()
{
    if (m_AudioSource)
        m_AudioSource->UnPause();
    m_Paused = false;
}

void MusicPlayer::StopFade()
{
    m_FadeRoutine.Stop();
    m_FadeRoutine = {};
}

void MusicPlayer::SetVolume(float i_Volume)
{
    StopFade();
    if (m_AudioSource)
        m_AudioSource->volume = std::clamp(i_Volume, 0.0f, 1.0f);
}

void MusicPlayer::FadeTo(float i_Volume, float i_Seconds, std::function<void()> i_OnDone)
{
    StopFade();
    m_FadeRoutine = StartCoroutine(FadeRoutine(i_Volume, i_Seconds, std::move(i_OnDone)));
}

Coroutine MusicPlayer::FadeRoutine(float i_Volume, float i_Seconds, std::function<void()> i_OnDone)
{
    if (i_Volume > 0.0f && m_Paused)
        UnPause();
    // Starting from the current volume lets a new fade take over an interrupted one without a
    // jump.
    const float start = volume();
    auto setVolume = [this](float v) {
        if (m_AudioSource)
            m_AudioSource->volume = std::clamp(v, 0.0f, 1.0f);
    };
    if (i_Seconds > 0.0f)
    {
        for (float timer = 0.0f; timer < i_Seconds;)
        {
            // Fading from 1 to 0 over 2 seconds, a timer of 0.5 gives t = 0.25 and a volume of
            // 0.75.
            const float t = std::clamp(timer / i_Seconds, 0.0f, 1.0f);
            setVolume(start + t * (i_Volume - start));
            timer += Time::deltaTime();
            co_await NextFrame{};
        }
    }
    // The loop ends before t reaches 1, so the exact target is set here; a duration of 0 or less
    // comes straight to this line.
    setVolume(i_Volume);
    if (i_Volume == 0.0f && !m_Paused)
        Pause();
    if (i_OnDone)
        i_OnDone();
}

void MusicPlayer::Update()
{
    // The pause flag is tested apart from isPlaying, so a paused track is not taken for a finished
    // one.
    if (!m_Playing || m_Paused || !m_AudioSource || m_AudioSource->isPlaying() || !m_Playlist)
        return;
    const int count = m_Playlist->tracksCount();
    if (count < 1 || m_NextIndex < 0 || m_NextIndex >= count)
        return;
    m_AudioSource->clip = m_Playlist->GetTrack(m_NextIndex);
    m_AudioSource->Play();
    // With three tracks, index 2 is followed by 0.
    m_NextIndex = (m_NextIndex + 1) % count;
}
