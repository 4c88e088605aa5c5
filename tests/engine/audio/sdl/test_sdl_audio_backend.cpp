/*
 * Runs the audio system against the real SDL mixer on a driver that needs no sound device. The
 * fixture builds an engine whose configuration creates the SDL backend, and the tests play
 * generated tones through audio sources. After a change they usually step a frame, then read the
 * resulting channel, volume or pause state back from SDL_mixer. Channel numbers come from the
 * backend, where -1 means the source holds none.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

namespace
{
// The dummy audio driver: the mixer runs without a sound device.
class SdlAudioTest : public ::testing::Test
{
protected:
    // Static because it runs in a member initializer, while the fixture is still being
    // constructed. The driver variable is set here, before the backend can open the device.
    static Engine::Config Configured(ManualClock& i_Clock)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::Config config{&i_Clock};
        config.audioBackend = [] {
            std::string error;
            auto backend = SdlAudioBackend::Create(&error);
            // An EXPECT, since ASSERT returns without a value and cannot be used in a lambda that
            // returns a pointer.
            EXPECT_TRUE(backend) << error;
            return std::unique_ptr<AudioBackend>(std::move(backend));
        };
        return config;
    }
    // The cast holds because the factory in Configured creates exactly this backend type.
    SdlAudioBackend& backend() { return static_cast<SdlAudioBackend&>(engine.audio().backend()); }
    AudioSource* MakeSource(float i_Seconds, bool i_Loop)
    {
        auto* source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
        // Turned off so that a source starts when the test calls Play.
        source->playOnAwake = false;
        // A tone, so the mixer has real samples to play.
        std::vector<int16_t> samples(static_cast<size_t>(i_Seconds * 22050));
        // The sign flips each 20 samples, a period of 40, which at 22050 samples per second is a
        // square wave of about 551 Hz.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>((i / 20) % 2 ? 8000 : -8000);
        source->clip = std::make_shared<AudioClip>("tone", 22050, 1, std::move(samples));
        source->loop = i_Loop;
        return source;
    }

    void TearDown() override
    {
        owned.reset();
    }

    // Declared before the engine, which is given its address, so the clock is constructed earlier
    // and destroyed later.
    ManualClock clock;
    std::unique_ptr<Engine> owned = std::make_unique<Engine>(Configured(clock));
    Engine& engine = *owned;
};

TEST_F(SdlAudioTest, SourcesSoundOnTheirOwnChannelsFollowingVolumeStopAndEnd)
{
    AudioSource* shot = MakeSource(0.2f, false);
    AudioSource* music = MakeSource(0.2f, true);
    shot->Play();
    music->Play();
    engine.Step(1.0f / 60.0f);
    const int shotChannel = backend().ChannelOf(*shot);
    const int musicChannel = backend().ChannelOf(*music);
    ASSERT_GE(shotChannel, 0);
    ASSERT_GE(musicChannel, 0);
    EXPECT_NE(shotChannel, musicChannel);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_Volume(shotChannel, -1), MIX_MAX_VOLUME);

    // The sound switch off: the listener's volume mutes every channel.
    engine.audio().SetListenerVolume(0.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Mix_Volume(musicChannel, -1), 0);
    engine.audio().SetListenerVolume(1.0f);

    music->Pause();
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(Mix_Paused(musicChannel));
    music->UnPause();
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(Mix_Paused(musicChannel));

    // Past its length the one-shot has ended and lets its channel go; the loop goes on.
    engine.RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(backend().ChannelOf(*shot), -1);
    EXPECT_EQ(backend().ChannelOf(*music), musicChannel);
    music->Stop();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(backend().ChannelOf(*music), -1);
    EXPECT_FALSE(Mix_Playing(musicChannel));
}

TEST_F(SdlAudioTest, MixerGroupsScaleTheirSourcesChannelsAndTheSoundSwitchMutesThemAll)
{
    auto mixer = AudioMixer::Create("Main");
    auto master = mixer->AddGroup("Master");
    auto music = mixer->AddGroup("Music", master);
    auto sfx = mixer->AddGroup("Sfx", master);
    auto quiet = mixer->AddSnapshot("Quiet");
    // The snapshot names just this group, so the transition below must leave the others alone.
    quiet->SetGroupVolume("Music", 0.25f);
    AudioSource* track = MakeSource(1.0f, true);
    AudioSource* shot = MakeSource(1.0f, true);
    AudioSource* free = MakeSource(1.0f, true);
    track->outputAudioMixerGroup = music;
    shot->outputAudioMixerGroup = sfx;
    track->volume = 0.8f;
    for (AudioSource* source : {track, shot, free})
        source->Play();
    // Use it just for sources that hold a channel: for channel -1 SDL_mixer answers with an
    // average over its channels.
    auto volumeOf = [&](const AudioSource& i_Source) { return Mix_Volume(backend().ChannelOf(i_Source), -1); };
    engine.Step(1.0f / 60.0f);
    ASSERT_GE(backend().ChannelOf(*track), 0);
    EXPECT_EQ(volumeOf(*track), 102); // 0.8 of 128
    EXPECT_EQ(volumeOf(*shot), MIX_MAX_VOLUME);

    // A group's volume, and its parent's, scale the channels under them only.
    sfx->SetVolume(0.5f);
    master->SetVolume(0.5f);
    engine.Step(1.0f / 60.0f);
    // Own and parent volume multiply: 0.5 x 0.5 x 128 = 32. The track gets 0.8 x 0.5 x 128 = 51.2,
    // read back as 51, and the source without a group is untouched.
    EXPECT_EQ(volumeOf(*shot), 32);
    EXPECT_EQ(volumeOf(*track), 51);
    EXPECT_EQ(volumeOf(*free), MIX_MAX_VOLUME);
    master->SetVolume(1.0f);

    // A snapshot fades the groups it names over its time, as the frames go.
    mixer->TransitionToSnapshot(quiet, 1.0f);
    engine.RunFrames(30, 1.0f / 60.0f);
    // Halfway through the one-second fade from 1.0 to 0.25 the value is 0.625; the tolerance
    // allows for about a frame of difference.
    EXPECT_NEAR(music->volume(), 0.625f, 0.02f);
    // 70 frames in total are about 1.17 s, so the fade has finished and must rest on its target.
    engine.RunFrames(40, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.25f);
    // The product is 25.6, so the expected 26 requires rounding to nearest, not truncation.
    EXPECT_EQ(volumeOf(*track), 26); // 0.8 x 0.25 of 128
    EXPECT_EQ(volumeOf(*shot), 64) << "a group the snapshot does not name keeps its volume";

    // The sound switch ("AudioOn" drives the listener's volume) mutes every channel, groups or not.
    engine.audio().SetListenerVolume(0.0f);
    engine.Step(1.0f / 60.0f);
    for (AudioSource* source : {track, shot, free})
        EXPECT_EQ(volumeOf(*source), 0);
    engine.audio().SetListenerVolume(1.0f);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(volumeOf(*free), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, UndecodableClipPlaysNothing)
{
    auto* source = SceneObject::Create("Bad")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    // Four bytes that form no Ogg stream: creating the clip is allowed, and the failure shows as a
    // source that never gets a channel.
    source->clip = std::make_shared<AudioClip>(AudioType::OggVorbis, std::vector<uint8_t>{1, 2, 3, 4});
    source->Play();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(backend().ChannelOf(*source), -1);
}
}
