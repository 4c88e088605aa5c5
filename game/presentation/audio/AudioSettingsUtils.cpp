/*
 * Keeps the mute switch in GameSettings and derives the listener's volume from it.
 */
#include "game/presentation/audio/AudioSettingsUtils.h"

#include "engine/audio/AudioListener.h"
#include "game/core/settings/GameSettings.h"

namespace Kestrune
{
bool AudioSettingsUtils::IsMuted() { return GameSettings::GetIntMain(s_AudioOnKey) != 0; }

void AudioSettingsUtils::SetMuted(bool i_Muted)
{
    // Stored first, because ApplyToListener reads the setting back through IsMuted.
    GameSettings::SetIntMain(s_AudioOnKey, i_Muted ? 1 : 0);
    GameSettings::SaveMain();
    ApplyToListener();
}

void AudioSettingsUtils::ApplyToListener() { AudioListener::SetVolume(IsMuted() ? 0.0f : 1.0f); }
}
