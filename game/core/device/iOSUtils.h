#pragma once
#include <string>

// Device identifier of the engine on this platform.
class iOSUtils
{
public:
    static std::string GetDeviceIdentifier();
};
