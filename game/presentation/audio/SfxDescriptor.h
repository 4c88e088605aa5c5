#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <memory>

// A sound with its mixer group and volume, as a screen or effect configures it.
class SfxDescriptor
{
public:
    std::shared_ptr<AudioClip> m_AudioClip;
    std::shared_ptr<AudioMixerGroup> m_AudioMixerGroup;
    float m_Volume = 1.0f;

    float volume() const { return std::clamp(m_Volume, 0.0f, 1.0f); }
};
