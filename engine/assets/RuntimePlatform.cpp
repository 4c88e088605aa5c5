/*
 * Chooses the platform at compile time from the compiler's predefined macros, and lets a run-time
 * override take precedence on each call to platform().
 */
#include "engine/assets/RuntimePlatform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace
{
std::optional<RuntimePlatform> s_Override;

constexpr RuntimePlatform BuildPlatform()
{
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return RuntimePlatform::IPhonePlayer;
#else
    return RuntimePlatform::OSXPlayer;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#else
    // A target that matches none of the tests above reports Linux until it gets a branch.
    return RuntimePlatform::LinuxPlayer;
#endif
}
}

namespace Application
{
RuntimePlatform platform() { return s_Override.value_or(BuildPlatform()); }
void SetPlatformForTests(std::optional<RuntimePlatform> i_Platform) { s_Override = i_Platform; }
}
