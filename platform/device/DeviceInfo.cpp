/*
 * Fills a DeviceInfo from the kernel's uname record and the installed device identity; if uname
 * fails, the model, name and system stay empty and the family stays "Other".
 */
#include "platform/device/DeviceInfo.h"

#include "platform/device/DeviceIdentity.h"

#include <sys/utsname.h>

DeviceInfo DeviceInfo::Current()
{
    DeviceInfo info;
    info.deviceType = "Desktop";
    info.operatingSystemFamily = "Other";
    utsname names{};
    if (::uname(&names) == 0)
    {
        info.deviceModel = names.machine;
        info.deviceName = names.nodename;
        info.operatingSystem = std::string(names.sysname) + " " + names.release;
        // Darwin is the kernel name on a Mac; any other unmatched name keeps "Other".
        const std::string system = names.sysname;
        if (system == "Linux")
            info.operatingSystemFamily = "Linux";
        else if (system == "Darwin")
            info.operatingSystemFamily = "MacOSX";
    }
    info.deviceUniqueIdentifier = DeviceIdentity::Current().GetDeviceUniqueIdentifier();
    return info;
}
