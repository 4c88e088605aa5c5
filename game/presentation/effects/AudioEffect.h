#pragma once
#include "engine/audio/AudioSource.h"
#include "game/presentation/effects/Effect.h"

#include <memory>
#include <vector>

// Plays one of its clips, picked at random, on the audio source of its object.
class AudioEffect : public Effect
{
public:
    KS_CLONEABLE(AudioEffect)
    std::vector<std::shared_ptr<AudioClip>> clips;

protected:
    void OnAwake() override;
    void OnPlay(const AnimEventCallback& i_OnEvent) override;
    void OnUpdate(float i_DeltaTime) override;
    void OnStop() override;

private:
    WeakRef<AudioSource> m_AudioSource;
};
