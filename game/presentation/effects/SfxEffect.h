#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "game/presentation/effects/Effect.h"

#include <memory>
#include <vector>

// Fires one of its clips through the sound pool, at a random volume and pitch within the
// configured ranges, and finishes at once.
class SfxEffect : public Effect
{
public:
    KS_CLONEABLE(SfxEffect)
    std::vector<std::shared_ptr<AudioClip>> clips;
    std::shared_ptr<AudioMixerGroup> audioMixerGroup;
    float minVolume = 1.0f;
    float maxVolume = 1.0f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;

protected:
    void OnPlay(const AnimEventCallback& i_OnEvent) override;
    void OnStop() override {}
};
