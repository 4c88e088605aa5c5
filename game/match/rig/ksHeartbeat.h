#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

// The heartbeat heard while the player aims; its clip and looping are the scene's.
class ksHeartbeat : public Component
{
public:
    KS_CLONEABLE(ksHeartbeat)

    WeakRef<AudioSource> m_AudioSource;

    void Play();
    void Stop();

protected:
    void Awake() override;
};
