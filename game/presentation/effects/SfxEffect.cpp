/*
 * Hands one randomly chosen clip to the sound player and completes without waiting for it.
 */
#include "game/presentation/effects/SfxEffect.h"

#include "engine/core/Random.h"
#include "game/presentation/audio/SfxPlayer.h"

void SfxEffect::OnPlay(const AnimEventCallback&)
{
    if (!clips.empty())
    {
        // Relies on an exclusive integer upper bound: three clips call Range(0, 3) for indices 0
        // to 2.
        const auto& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
        const float volume = Random::Range(minVolume, maxVolume);
        const float pitch = Random::Range(minPitch, maxPitch);
        SfxPlayer::PlayMain(clip, audioMixerGroup, volume, pitch);
    }
    Finish();
}
