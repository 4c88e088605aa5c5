/*
 * Supplies device ids from a machine-id file through a replaceable current identity, with the
 * engine's device id taken from the same value as the secure setting.
 */
#include "platform/device/DeviceIdentity.h"

#include <fstream>
#include <stdexcept>

namespace
{
DeviceIdentity* s_Current = nullptr;
}

DeviceIdentity& DeviceIdentity::Current()
{
    static LocalDeviceIdentity s_Live;
    return s_Current != nullptr ? *s_Current : s_Live;
}

// Only the pointer is kept, so the object has to outlive its use here; pass nullptr before
// destroying it.
void DeviceIdentity::SetCurrent(DeviceIdentity* i_Identity) { s_Current = i_Identity; }

std::optional<std::string> LocalDeviceIdentity::GetTelephonyDeviceId()
{
    throw std::runtime_error("[DeviceIdentity] no telephony service on this device");
}

std::optional<std::string> LocalDeviceIdentity::GetSecureSetting(std::string_view i_Key)
{
    if (i_Key != "android_id")
        return std::nullopt;
    std::optional<std::string> id = ReadFirstLine(m_MachineIdPath);
    // An empty first line counts as unset, and GetDeviceUniqueIdentifier then returns "".
    if (!id || id->empty())
        return std::nullopt;
    return id;
}

std::optional<std::string> LocalDeviceIdentity::ReadFirstLine(const std::string& i_Path)
{
    std::ifstream file(i_Path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string line;
    // A line is at most a few dozen characters here; a huge file is not read whole.
    constexpr size_t kMaxLine = 4096;
    char c = 0;
    bool any = false;
    // Stops at the line break or at 4096 characters, so a longer line comes back cut.
    while (line.size() < kMaxLine && file.get(c))
    {
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    // Tells an empty file from an empty line: no bytes give nothing, while a lone "\n" gives an
    // empty string.
    if (!any)
        return std::nullopt;
    // The file is read in binary, so "abc\r\n" still has its "\r" here and becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string LocalDeviceIdentity::GetDeviceUniqueIdentifier() { return GetSecureSetting("android_id").value_or(""); }
