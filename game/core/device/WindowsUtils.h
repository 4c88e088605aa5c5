#pragma once
#include <string>

// Device identifier of the engine on this platform.
class WindowsUtils
{
public:
    static std::string GetDeviceIdentifier();
};
