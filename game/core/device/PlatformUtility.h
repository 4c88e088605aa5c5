#pragma once

// The platform this build is for, fixed when it is built: the game ships as its Android build.
class PlatformUtility
{
public:
    static constexpr bool IsAndroidBuild() { return true; }
    static constexpr bool IsEditorBuild() { return false; }
    static constexpr bool IsIPhoneBuild() { return false; }
};
