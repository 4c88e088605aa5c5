/*
 * Covers sound playback: pooled effects, the music playlist with its pauses and fades, the mute
 * setting, mixer snapshots chosen by priority, decibel conversion and WAV data. The fixture runs
 * an engine on a manual clock, so time passes only when a test steps frames. Tests drive the
 * players through their static calls and then check the instance or its audio source. After asking
 * for music they step a frame before looking at the source, because the track starts in the frame
 * update.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/settings/GameSettings.h"
#include "game/presentation/audio/AudioMixerManager.h"
#include "game/presentation/audio/AudioSettingsUtils.h"
#include "game/presentation/audio/AudioUtils.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/audio/SfxPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Clip and fade lengths below are chosen against this step: seven frames make 0.7 s, enough to
// outlast the 0.5 s shot.
constexpr float kFrame = 0.1f;

class Audio : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::shared_ptr<AudioClip> shot = AudioClip::Create("shot", 0.5f);
};
}

TEST_F(Audio, SoundPoolDropsSoundsWhileAllSourcesAreBusy)
{
    SfxPlayer::InitializeMain();
    SfxPlayer* sfx = SfxPlayer::Instance();
    EXPECT_EQ(sfx->idleCount(), 128u);
    EXPECT_EQ(sfx->gameObject()->transform().childCount(), 128);

    auto longer = AudioClip::Create("long", 2.0f);
    SfxPlayer::PlayMain(longer);
    // Starts at 1 because the long clip already holds one source; the 127 shots then fill the pool
    // exactly.
    for (int i = 1; i < SfxPlayer::maxAudioSources; ++i)
        SfxPlayer::PlayMain(shot, nullptr, 0.7f, 1.0f, Vector3{1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(sfx->playingCount(), 128u);
    SfxPlayer::PlayMain(shot);
    EXPECT_EQ(sfx->playingCount(), 128u) << "the 129th sound is dropped";
    // Taken while the pool is full. The same count at the end shows that playing after the sweep
    // created no new object.
    const size_t objects = engine.objectCount();

    // The short sounds end after 0.5 s and all come back in one sweep; the long one plays on.
    engine.RunFrames(7, kFrame);
    // 0.7 s is past the end of the 0.5 s shots but short of the 2 s clip, so 127 sources return
    // and one stays out.
    EXPECT_EQ(sfx->playingCount(), 1u);
    EXPECT_EQ(sfx->idleCount(), 127u);
    SfxPlayer::PlayMain(shot);
    EXPECT_EQ(sfx->playingCount(), 2u);
    EXPECT_EQ(engine.objectCount(), objects) << "sources are recycled, never made while playing";
}

TEST_F(Audio, SoundFormsAndRecycledSourceState)
{
    SfxPlayer* sfx = SfxPlayer::Instance();
    auto mixer = AudioMixer::Create("main");
    auto group = mixer->AddGroup("sfx");
    SfxDescriptor loud{shot, group, 3.0f};
    SfxPlayer::PlayMain(&loud);
    AudioSource* source = nullptr;
    // Idle sources sit on inactive objects, which this search leaves out, so the loop can only
    // find the one now playing.
    for (AudioSource* s : sfx->gameObject()->GetComponentsInChildren<AudioSource>())
        source = s;
    ASSERT_NE(source, nullptr) << "only the playing source is active";
    EXPECT_EQ(source->volume, 1.0f) << "the descriptor form clamps";
    EXPECT_EQ(source->outputAudioMixerGroup, group);
    SfxPlayer::PlayMain(shot, group, 3.0f);
    EXPECT_EQ(sfx->playingCount(), 2u);

    // A descriptor without a clip, a null descriptor and a null clip must each be ignored without
    // taking a source from the pool.
    SfxDescriptor silent{nullptr, group, 1.0f};
    SfxPlayer::PlayMain(&silent);
    SfxPlayer::PlayMain(static_cast<const SfxDescriptor*>(nullptr));
    SfxPlayer::PlayMain(std::shared_ptr<AudioClip>());
    EXPECT_EQ(sfx->playingCount(), 2u);

    engine.RunFrames(7, kFrame);
    EXPECT_EQ(sfx->playingCount(), 0u);
    // The pointer is still usable because a finished source is switched off and kept. Its clip,
    // group and volume are reset so that nothing carries over to the next sound.
    EXPECT_FALSE(source->gameObject()->activeSelf());
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_EQ(source->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(source->volume, 0.0f);
}

TEST_F(Audio, MusicStartsAtRandomTrackThenFollowsListOrder)
{
    auto a = AudioClip::Create("a", 0.3f), b = AudioClip::Create("b", 0.3f), c = AudioClip::Create("c", 0.3f);
    MusicPlayer::SetPlaylistMain(std::make_shared<MusicPlaylist>(std::vector{a, b, c}));
    std::set<int> starts;
    for (uint32_t seed = 0; seed < 12; ++seed)
    {
        MusicPlayer::StopMain();
        // Seeding just before PlayMain makes each random start repeatable, so the check that all
        // three tracks occur does not depend on luck.
        Random::InitState(seed);
        MusicPlayer::PlayMain();
        // PlayMain only picks the track and a later frame starts it, so the index read here still
        // names the first track to be heard.
        const int first = MusicPlayer::Instance()->nextIndex();
        starts.insert(first);
        AudioSource* source = MusicPlayer::Instance()->audioSource();
        std::vector<std::string> heard;
        // Five tracks of 0.3 s need far fewer than 40 frames; the limit only ends the loop if the
        // music stalls.
        for (int frame = 0; frame < 40 && heard.size() < 5; ++frame)
        {
            engine.Step(kFrame);
            // A track that was already playing would have moved on by 0.1 s, so a time of exactly
            // 0 marks a new start.
            if (source->isPlaying() && source->time() == 0.0f) // started in this frame
                heard.push_back(source->clip->name);
        }
        const std::vector<std::string> names = {"a", "b", "c"};
        std::vector<std::string> expected;
        // The index wraps modulo 3: a start of 2 gives c, a, b, c, a.
        for (int k = 0; k < 5; ++k)
            expected.push_back(names[static_cast<size_t>((first + k) % 3)]);
        EXPECT_EQ(heard, expected) << "start " << first;
    }
    EXPECT_EQ(starts.size(), 3u) << "every track can come first";
}

TEST_F(Audio, OneTrackPlaylistLoopsWithoutRestart)
{
    auto only = AudioClip::Create("only", 0.25f);
    MusicPlayer::SetPlaylistMain(std::make_shared<MusicPlaylist>(std::vector{only}));
    MusicPlayer::PlayMain();
    engine.Step(kFrame);
    AudioSource* source = MusicPlayer::Instance()->audioSource();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    float last = source->time();
    bool wrapped = false;
    for (int i = 0; i < 20; ++i)
    {
        engine.Step(kFrame);
        EXPECT_TRUE(source->isPlaying());
        // Time can only go back when the loop wraps. With a 0.25 s clip, the step after 0.2 lands
        // near 0.05.
        wrapped |= source->time() < last;
        last = source->time();
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(MusicPlayer::Instance()->nextIndex(), 0);

    MusicPlayer::SetPlaylistMain(nullptr);
    EXPECT_FALSE(MusicPlayer::isPlayingMain());
    // The flag must go with the playlist, or a track from a longer list set later would repeat
    // without end.
    EXPECT_FALSE(source->loop);
    MusicPlayer::PlayMain();
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(source->isPlaying()) << "nothing to play without a playlist";
}

TEST_F(Audio, PauseAndPlayAgainStartsTheNextTrack)
{
    // At 5 s neither track can end during this test, so a change of clip can only come from
    // PlayMain.
    auto a = AudioClip::Create("a", 5.0f), b = AudioClip::Create("b", 5.0f);
    MusicPlayer::SetPlaylistMain(std::make_shared<MusicPlaylist>(std::vector{a, b}));
    MusicPlayer::PlayMain();
    engine.Step(kFrame);
    AudioSource* source = MusicPlayer::Instance()->audioSource();
    const std::string first = source->clip->name;
    MusicPlayer::PauseMain();
    engine.RunFrames(3, kFrame);
    EXPECT_TRUE(source->isPaused());
    MusicPlayer::UnPauseMain();
    engine.Step(kFrame);
    EXPECT_EQ(source->clip->name, first) << "resumed, not restarted";
    // A restarted track would read 0 here, while a resumed one is a 0.1 s frame beyond the point
    // where it was paused.
    EXPECT_GT(source->time(), 0.05f);

    MusicPlayer::PauseMain();
    // Playing while paused moves on in the list instead of resuming; with two tracks, the next one
    // is the other one.
    MusicPlayer::PlayMain();
    engine.Step(kFrame);
    EXPECT_NE(source->clip->name, first);
}

TEST_F(Audio, FadesReplaceEachOther)
{
    MusicPlayer* music = MusicPlayer::Instance();
    int firstDone = 0, secondDone = 0;
    MusicPlayer::FadeToMain(0.0f, 0.0f, [&] { ++firstDone; });
    EXPECT_EQ(firstDone, 1) << "an instant fade ends at once";
    EXPECT_EQ(music->volume(), 0.0f);
    // Reaching volume 0 by a fade also pauses the music, which is why the fade up has to resume
    // it.
    EXPECT_TRUE(music->isPaused());

    firstDone = 0;
    MusicPlayer::FadeToMain(1.0f, 1.0f, [&] { ++firstDone; });
    EXPECT_FALSE(music->isPaused()) << "fading up resumes";
    engine.RunFrames(5, kFrame);
    EXPECT_GT(music->volume(), 0.0f);
    EXPECT_LT(music->volume(), 1.0f);
    MusicPlayer::FadeToMain(0.2f, 0.5f, [&] { ++secondDone; });
    // Two seconds cover both fades, so the replaced one would have called back by now if it were
    // still running.
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);

    MusicPlayer::FadeToMain(1.0f, 1.0f, [&] { ++firstDone; });
    // 1.7 is clamped to 1. The 2 s that follow are longer than the cancelled fade, so a leftover
    // callback would show.
    MusicPlayer::SetVolumeMain(1.7f);
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(firstDone, 0) << "setting the volume ends the fade silently";
    EXPECT_EQ(music->volume(), 1.0f);
}

TEST_F(Audio, AudioOnSettingMutesTheListener)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ks-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Set before GameSettings starts, so that the settings are read from the temporary file and
    // not from real preferences.
    KeyValueStore::UseSharedFile((dir / "prefs.json").string());
    GameSettings::InitializeMain();
    AudioSource* music = MusicPlayer::Instance()->audioSource();

    // In AudioOn, 1 stands for muted and 0 for audible. SetMuted stores the value and updates the
    // listener in one call; after a plain SetIntMain, ApplyToListener has to follow.
    Kestrune::AudioSettingsUtils::SetMuted(true);
    EXPECT_EQ(GameSettings::GetIntMain("AudioOn"), 1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(music->effectiveVolume(), 0.0f);
    GameSettings::SetIntMain("AudioOn", 0);
    Kestrune::AudioSettingsUtils::ApplyToListener();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    GameSettings::SetIntMain("AudioOn", -3);
    Kestrune::AudioSettingsUtils::ApplyToListener();
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "any non-zero value mutes";

    KeyValueStore::UseSharedFile((dir / "unused.json").string());
    std::filesystem::remove_all(dir);
}

TEST_F(Audio, SnapshotsByPriority)
{
    auto mixer = AudioMixer::Create("main");
    auto normal = mixer->AddSnapshot("normal"), ads = mixer->AddSnapshot("ads"), menu = mixer->AddSnapshot("menu");
    AudioMixerManager::SetSnapshotMain(normal, 0.0f, 10.0);
    AudioMixerManager::SetSnapshotMain(menu, 0.5f, 10.0);
    EXPECT_EQ(mixer->currentSnapshot(), normal) << "equal priorities keep their order";
    // The lower number wins: ads at 1.0 goes ahead of normal and menu at 10.0.
    AudioMixerManager::SetSnapshotMain(ads, 1.5f, 1.0);
    EXPECT_EQ(mixer->currentSnapshot(), ads);
    EXPECT_EQ(mixer->transitionTime(), 1.5f);
    // If a null snapshot were stored at priority 0, it would come first and block the return to
    // normal once ads is removed.
    AudioMixerManager::SetSnapshotMain(nullptr, 0.0f, 0.0);
    AudioMixerManager::RemoveMain(ads);
    EXPECT_EQ(AudioMixerManager::currentSnapshotMain(), normal);
    EXPECT_EQ(mixer->currentSnapshot(), normal);
    AudioMixerManager::ClearMain();
    EXPECT_EQ(AudioMixerManager::currentSnapshotMain(), nullptr);
    EXPECT_EQ(mixer->currentSnapshot(), normal) << "the mixer keeps its last snapshot";
}

TEST(AudioUtilsTest, Decibels)
{
    // Decibels here are 20 * log10(x), held between -80 and 0. 0.00005 would give about -86 and
    // 3.0 about +9.5, so both are clamped.
    EXPECT_NEAR(AudioUtils::LinearToDecibel(0.5f), -6.0206f, 1e-3f);
    EXPECT_EQ(AudioUtils::LinearToDecibel(0.00005f), -80.0f);
    EXPECT_EQ(AudioUtils::LinearToDecibel(3.0f), 0.0f);
    // The way back clamps too: +6 dB would be about 2 but stops at 1, and -200 counts as -80,
    // which is 10^(-80/20) = 0.0001.
    EXPECT_EQ(AudioUtils::DecibelToLinear(6.0f), 1.0f);
    EXPECT_NEAR(AudioUtils::DecibelToLinear(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(AudioUtils::DecibelToLinear(-200.0f), 0.0001f, 1e-6f);
}

TEST(AudioClipTest, WavRoundTripAndRefusals)
{
    // Six values in two channels make three samples per channel. The last two are the limits of 16
    // bits, where a conversion error would show first.
    AudioClip clip("beep", 8000, 2, {1, -1, 300, -300, 32767, -32768});
    const std::string wav = clip.ToWav();
    auto back = AudioClip::FromWav(wav, "beep");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pcm(), clip.pcm());
    EXPECT_EQ(AudioClip(AudioType::Wav, std::vector<uint8_t>(wav.begin(), wav.end())).samples(), 3);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->samples(), 3);
    // Refused are empty data, a header without chunks, a file cut inside its format chunk, one cut
    // inside its samples, and one whose format code is 3 instead of PCM. The length 22 is passed
    // because the literal contains zero bytes that would otherwise end the string.
    for (const std::string& bad : {std::string(), std::string("RIFF0000WAVE"), wav.substr(0, 30), wav.substr(0, 50),
                                   std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\3\0", 22) + wav.substr(22)})
        EXPECT_EQ(AudioClip::FromWav(bad, "x"), nullptr) << bad.size();
}
