#pragma once
#include <optional>

// The platform the program was built for, as content and platform adapters ask for it.
enum class RuntimePlatform
{
    OSXPlayer,
    WindowsPlayer,
    LinuxPlayer,
    IPhonePlayer,
    Android,
    WebGLPlayer,
};

namespace Application
{
// The build's platform, or the one a test set.
RuntimePlatform platform();
// Tests act as another platform; nothing goes back to the build's own.
void SetPlatformForTests(std::optional<RuntimePlatform> i_Platform);
}
