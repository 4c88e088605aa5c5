#pragma once
#include <optional>
#include <string>
#include <string_view>

// Device identifiers of the phone. The guest login id is the digest of the legacy
// identifier, so its rules must stay as they are for returning players to find their account.
class AndroidUtils
{
public:
    // Fallback of the Wi-Fi address when the file cannot be read.
    static inline const std::string s_ZeroAddress = "00000000000000000000000000000000";
    static inline const std::string s_WifiAddressPath = "/sys/class/net/wlan0/address";

    // MD5 hex of the first of: telephony id, secure Android id, Wi-Fi address (see the source
    // for when the Android id is read).
    static std::string GetOldDeviceIdentifier(bool i_UseOldBehaviour);
    // The secure setting "android_id"; nothing when the system has none.
    static std::optional<std::string> GetAndroidId();
    // 32 lower-case hexadecimal digits of the MD5 of the text's bytes; "" for an empty text.
    static std::string GetMd5Hash(std::string_view i_Input);
    static std::string GetDeviceIdentifier();

private:
    static std::string GenerateOldDeviceUniqueIdentifier(bool i_UseOldBehaviour);
};
