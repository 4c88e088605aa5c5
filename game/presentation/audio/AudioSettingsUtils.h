#pragma once
#include <string>

namespace Kestrune
{
// The sound switch: the integer setting "AudioOn", where any value but 0 means muted, drives
// the listener's volume (0 muted, 1 otherwise).
class AudioSettingsUtils
{
public:
    static inline const std::string s_AudioOnKey = "AudioOn";

    static bool IsMuted();
    // Stores the switch and applies it to the listener.
    static void SetMuted(bool i_Muted);
    // Sets the listener's volume from the stored switch.
    static void ApplyToListener();
};
}
