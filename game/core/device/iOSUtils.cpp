/*
 * Forwards each call to the current DeviceIdentity, keeping no copy.
 */
#include "game/core/device/iOSUtils.h"

#include "platform/device/DeviceIdentity.h"

std::string iOSUtils::GetDeviceIdentifier() { return DeviceIdentity::Current().GetDeviceUniqueIdentifier(); }
