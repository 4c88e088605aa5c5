/*
 * Computes digests, keyed digests and random bytes through OpenSSL, keeping no state between
 * calls. The public digest functions only pick an algorithm; two local helpers run it and turn a
 * failure into an exception, so a caller never gets a partial digest. The hexadecimal forms pass
 * the raw result through Hex::Encode.
 */
#include "base/Digest.h"

#include "base/Hex.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace
{
std::string Run(const EVP_MD* i_Algorithm, const char* i_Name, std::string_view i_Bytes)
{
    // Room for the largest digest OpenSSL makes; length then holds the bytes really written, 32
    // for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!i_Algorithm || EVP_Digest(i_Bytes.data(), i_Bytes.size(), digest, &length, i_Algorithm, nullptr) != 1)
        throw std::runtime_error(std::string(i_Name) + " is not available");
    // The explicit length matters: a raw digest may hold zero bytes, which would end a C string
    // early.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string RunHmac(const EVP_MD* i_Algorithm, const char* i_Name, std::string_view i_Key, std::string_view i_Bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC wants a non-null key pointer even for an empty key.
    static const char s_Empty = 0;
    if (!i_Algorithm ||
        !HMAC(i_Algorithm, i_Key.empty() ? &s_Empty : i_Key.data(), static_cast<int>(i_Key.size()),
              reinterpret_cast<const unsigned char*>(i_Bytes.data()), i_Bytes.size(), digest, &length))
        throw std::runtime_error(std::string("HMAC-") + i_Name + " is not available");
    return std::string(reinterpret_cast<const char*>(digest), length);
}
}

std::string Digest::Md5(std::string_view i_Bytes) { return Run(EVP_md5(), "MD5", i_Bytes); }
std::string Digest::Sha1(std::string_view i_Bytes) { return Run(EVP_sha1(), "SHA-1", i_Bytes); }
std::string Digest::Sha256(std::string_view i_Bytes) { return Run(EVP_sha256(), "SHA-256", i_Bytes); }
std::string Digest::Md5Hex(std::string_view i_Bytes) { return Hex::Encode(Md5(i_Bytes)); }
std::string Digest::Sha1Hex(std::string_view i_Bytes) { return Hex::Encode(Sha1(i_Bytes)); }
std::string Digest::Sha256Hex(std::string_view i_Bytes) { return Hex::Encode(Sha256(i_Bytes)); }

std::string Digest::HmacSha1(std::string_view i_Key, std::string_view i_Bytes)
{
    return RunHmac(EVP_sha1(), "SHA-1", i_Key, i_Bytes);
}

std::string Digest::HmacSha256(std::string_view i_Key, std::string_view i_Bytes)
{
    return RunHmac(EVP_sha256(), "SHA-256", i_Key, i_Bytes);
}

bool Digest::ConstantTimeEquals(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp reads the same count from both texts, so the size test must come first; it
    // doesn't stop at the first difference.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecureRandom::Bytes(size_t i_Count)
{
    std::string bytes(i_Count, '\0');
    // RAND_bytes reports success as 1; a count of zero skips the call and gives an empty string.
    if (i_Count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(i_Count)) != 1)
        throw std::runtime_error("no secure random bytes");
    return bytes;
}

// The leading :: reaches the Hex namespace, as plain Hex here means this function.
std::string SecureRandom::Hex(size_t i_Count) { return ::Hex::Encode(Bytes(i_Count)); }
