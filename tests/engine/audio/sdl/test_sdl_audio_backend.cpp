#include "engine/audio/AudioClip.h"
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
    static Engine::Config Configured(ManualClock& i_Clock)
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::Config config{&i_Clock};
        config.audioBackend = [] {
            std::string error;
            auto backend = SdlAudioBackend::Create(&error);
            EXPECT_TRUE(backend) << error;
            return std::unique_ptr<AudioBackend>(std::move(backend));
        };
        return config;
    }
    SdlAudioBackend& backend() { return static_cast<SdlAudioBackend&>(engine.audio().backend()); }
    AudioSource* MakeSource(float i_Seconds, bool i_Loop)
    {
        auto* source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        // A tone, so the mixer has real samples to play.
        std::vector<int16_t> samples(static_cast<size_t>(i_Seconds * 22050));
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

TEST_F(SdlAudioTest, UndecodableClipPlaysNothing)
{
    auto* source = SceneObject::Create("Bad")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::make_shared<AudioClip>(AudioType::OggVorbis, std::vector<uint8_t>{1, 2, 3, 4});
    source->Play();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(backend().ChannelOf(*source), -1);
}
}
