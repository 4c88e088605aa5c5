/*
 * Asks the current DeviceIdentity on each call and caches nothing.
 */
#include "game/core/device/WindowsUtils.h"

#include "platform/device/DeviceIdentity.h"

std::string WindowsUtils::GetDeviceIdentifier() { return DeviceIdentity::Current().GetDeviceUniqueIdentifier(); }
