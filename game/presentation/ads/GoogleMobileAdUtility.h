#pragma once
#include <string>
#include <string_view>
#include <vector>

// The device's id for registering it as a test device with the ad network: the upper-case
// MD5 of the secure Android id.
class GoogleMobileAdUtility
{
public:
    static std::string GetTestDeviceId();
    // The secure setting "android_id"; "" when the system has none.
    static std::string GetAndroidId();
    // One byte per character: codes below 128 as they are, any other as '?' (63).
    static std::vector<unsigned char> GetASCIIBytes(std::string_view i_Text);
    // Two lower-case hexadecimal digits per byte of the digest.
    static std::string CalculateMD5Hash(std::string_view i_Text);
    static std::string CalculateMD5Hash(const std::vector<unsigned char>& i_Bytes);
};
