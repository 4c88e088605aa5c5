/*
 * Hashes the bytes with OpenSSL in one call and writes each digest byte as two hex digits, high
 * half first, so MD5's 16 bytes give 32 characters.
 */
#include "engine/core/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Digest
{
std::string Md5Hex(std::string_view i_Bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(i_Bytes.data(), i_Bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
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
}
