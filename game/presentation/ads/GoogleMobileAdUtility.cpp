#include "game/presentation/ads/GoogleMobileAdUtility.h"

#include "game/core/AndroidUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

std::string GoogleMobileAdUtility::GetAndroidId() { return AndroidUtils::GetAndroidId().value_or(""); }

std::vector<unsigned char> GoogleMobileAdUtility::GetASCIIBytes(std::string_view i_Text)
{
    // Characters are UTF-16 units of the UTF-8 text: one '?' per unit, two beyond the BMP.
    std::vector<unsigned char> bytes;
    bytes.reserve(i_Text.size());
    for (size_t i = 0; i < i_Text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(i_Text[i]);
        if (c < 0x80)
        {
            bytes.push_back(c);
            ++i;
            continue;
        }
        const size_t length = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        bytes.push_back('?');
        if (length == 4)
            bytes.push_back('?');
        i += length;
    }
    return bytes;
}

std::string GoogleMobileAdUtility::CalculateMD5Hash(std::string_view i_Text) { return CalculateMD5Hash(GetASCIIBytes(i_Text)); }

std::string GoogleMobileAdUtility::CalculateMD5Hash(const std::vector<unsigned char>& i_Bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(i_Bytes.data(), i_Bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("[GoogleMobileAdUtility] MD5 is not available");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

std::string GoogleMobileAdUtility::GetTestDeviceId()
{
    std::string id = CalculateMD5Hash(GetASCIIBytes(GetAndroidId()));
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}
