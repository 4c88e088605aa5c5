/*
 * Derives the test device id in a chain: the Android id is reduced to ASCII bytes, hashed with MD5
 * and put in upper case. The hashing helpers can also be used alone and leave the digits' case as
 * the digest gives it.
 */
#include "game/presentation/ads/GoogleMobileAdUtility.h"

#include "base/Digest.h"
#include "base/Unicode.h"
#include "game/core/device/AndroidUtils.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

std::string GoogleMobileAdUtility::GetAndroidId() { return AndroidUtils::GetAndroidId().value_or(""); }

std::vector<unsigned char> GoogleMobileAdUtility::GetASCIIBytes(std::string_view i_Text)
{
    // Characters are UTF-16 units of the UTF-8 text: one '?' per unit, two beyond the BMP.
    std::vector<unsigned char> bytes;
    // Enough for well-formed UTF-8, where no character yields more bytes than it takes up. For
    // example "a", "é" and an emoji take 1 + 2 + 4 = 7 bytes and give 'a' and three '?', so 4.
    bytes.reserve(i_Text.size());
    for (size_t i = 0; i < i_Text.size();)
    {
        const Utf8::Decoded c = Utf8::DecodeAt(i_Text, i);
        if (c.codePoint < 0x80)
            bytes.push_back(static_cast<unsigned char>(c.codePoint));
        else
            bytes.insert(bytes.end(), c.codePoint >= 0x10000 ? 2 : 1, '?');
        i += c.length;
    }
    return bytes;
}

std::string GoogleMobileAdUtility::CalculateMD5Hash(std::string_view i_Text) { return CalculateMD5Hash(GetASCIIBytes(i_Text)); }

std::string GoogleMobileAdUtility::CalculateMD5Hash(const std::vector<unsigned char>& i_Bytes)
{
    return Digest::Md5Hex(std::string_view(reinterpret_cast<const char*>(i_Bytes.data()), i_Bytes.size()));
}

std::string GoogleMobileAdUtility::GetTestDeviceId()
{
    std::string id = CalculateMD5Hash(GetASCIIBytes(GetAndroidId()));
    // The parameter is unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}
