#pragma once

namespace Kestrune
{
class ApplicationSettings
{
public:
    // Seconds in the background after which the session restarts (exactly this many does not).
    static constexpr float s_MaxInactivityTime = 600.0f;
};
}
