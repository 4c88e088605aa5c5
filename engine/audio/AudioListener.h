#pragma once
#include "engine/scene/Component.h"

// The ears of the scene. Its volume scales every source that obeys the listener.
class AudioListener : public Component
{
public:
    KS_CLONEABLE(AudioListener)
    // 0..1, for the whole run; 1 when a run starts.
    static float volume();
    static void SetVolume(float i_Volume);
};
