#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

// The volume lives with the running engine's audio: a new run starts at 1.
float AudioListener::volume()
{
    const AudioSystem* audio = AudioSystem::Existing();
    return audio ? audio->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float i_Volume)
{
    if (AudioSystem* audio = AudioSystem::Existing())
        audio->SetListenerVolume(i_Volume);
}
