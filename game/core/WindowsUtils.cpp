#include "game/core/WindowsUtils.h"

#include "platform/device/DeviceIdentity.h"

std::string WindowsUtils::GetDeviceIdentifier() { return DeviceIdentity::Current().GetDeviceUniqueIdentifier(); }
