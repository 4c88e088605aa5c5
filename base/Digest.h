#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Message digests and HMAC over OpenSSL. The plain forms return the raw digest bytes, the
// ...Hex forms their lower-case hexadecimal text. Throws std::runtime_error only when OpenSSL
// does not provide the algorithm.
namespace Digest
{
std::string Md5(std::string_view i_Bytes);
std::string Sha1(std::string_view i_Bytes);
std::string Sha256(std::string_view i_Bytes);
std::string Md5Hex(std::string_view i_Bytes);
std::string Sha1Hex(std::string_view i_Bytes);
std::string Sha256Hex(std::string_view i_Bytes);

std::string HmacSha1(std::string_view i_Key, std::string_view i_Bytes);
std::string HmacSha256(std::string_view i_Key, std::string_view i_Bytes);

// Equal texts, compared in a time that depends only on their lengths (for secrets).
bool ConstantTimeEquals(std::string_view a, std::string_view b);
}

// Bytes from the system's secure random source; throws std::runtime_error when there are none.
namespace SecureRandom
{
std::string Bytes(size_t i_Count);
// Lower-case hexadecimal text of i_Count random bytes (2 * i_Count digits).
std::string Hex(size_t i_Count);
}
