#include "game/core/device/AndroidUtils.h"

#include "base/Digest.h"
#include "platform/device/DeviceIdentity.h"

#include <algorithm>
#include <stdexcept>

std::string AndroidUtils::GetOldDeviceIdentifier(bool i_UseOldBehaviour)
{
    return GenerateOldDeviceUniqueIdentifier(i_UseOldBehaviour);
}

std::string AndroidUtils::GenerateOldDeviceUniqueIdentifier(bool i_UseOldBehaviour)
{
    DeviceIdentity& device = DeviceIdentity::Current();
    std::string id;
    bool telephonyFailed = false;
    try
    {
        id = device.GetTelephonyDeviceId().value_or("");
    }
    catch (...)
    {
        // Only this call is guarded: without the phone-state permission it always fails.
        telephonyFailed = true;
        id.clear();
    }

    // The old behaviour asked for the Android id after an empty answer, the current one
    // after a refused call; both are kept because existing guest ids depend on them.
    const bool readAndroidId = telephonyFailed ? !i_UseOldBehaviour : (id.empty() && i_UseOldBehaviour);
    if (readAndroidId)
        id = device.GetSecureSetting("android_id").value_or("");

    if (id.empty())
    {
        std::optional<std::string> line;
        try
        {
            line = device.ReadFirstLine(s_WifiAddressPath);
        }
        catch (...)
        {
            line.reset();
        }
        id = line.value_or(s_ZeroAddress);
        id.erase(std::remove(id.begin(), id.end(), ':'), id.end());
    }
    return GetMd5Hash(id);
}

std::optional<std::string> AndroidUtils::GetAndroidId() { return DeviceIdentity::Current().GetSecureSetting("android_id"); }

std::string AndroidUtils::GetMd5Hash(std::string_view i_Input)
{
    return i_Input.empty() ? std::string() : Digest::Md5Hex(i_Input);
}

std::string AndroidUtils::GetDeviceIdentifier() { return DeviceIdentity::Current().GetDeviceUniqueIdentifier(); }
