#pragma once
#include <string>

// What the platform reports about the device the game runs on. On the desktop: the machine's
// hardware name as the model, its host name, "Desktop", the kernel's name and release, and
// the family of the operating system; the unique identifier is the installed identity's.
struct DeviceInfo
{
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;            // "Unknown", "Handheld", "Console" or "Desktop"
    std::string operatingSystem;
    std::string operatingSystemFamily; // "Other", "MacOSX", "Windows" or "Linux"
    std::string deviceUniqueIdentifier;

    static DeviceInfo Current();
};
