#include "engine/audio/AudioListener.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace
{
struct ListenerState
{
    uint64_t runId = 0;
    float volume = 1.0f;
};
ListenerState& State()
{
    static ListenerState s_State;
    if (s_State.runId != Engine::runId())
        s_State = ListenerState{Engine::runId()};
    return s_State;
}
}

float AudioListener::volume() { return State().volume; }
void AudioListener::SetVolume(float i_Volume) { State().volume = std::clamp(i_Volume, 0.0f, 1.0f); }
