#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ServiceCrypto
{
// Hex text of n bytes from the system's secure random source.
std::string RandomHex(size_t i_Bytes);
std::string Sha256Hex(std::string_view i_Text);
std::string HmacSha256(std::string_view i_Key, std::string_view i_Text);
std::string Base64UrlEncode(std::string_view i_Bytes);
// Nothing for text that is not unpadded base64url.
std::optional<std::string> Base64UrlDecode(std::string_view i_Text);
bool ConstantTimeEquals(std::string_view a, std::string_view b);
}

// Facebook access tokens of the local identity stand-in:
//   base64url(payload JSON {"sub": user id, "name": text, "exp": unix seconds})
//   + "." + base64url(HMAC-SHA256(shared secret, the first part))
// The shared secret is a setting of both sides; an empty secret accepts no token.
struct FacebookIdentity
{
    std::string subject;
    std::string name;
};

namespace FacebookToken
{
inline constexpr size_t kMaxTokenBytes = 4096;
std::optional<FacebookIdentity> Verify(std::string_view i_Token, std::string_view i_Secret, int64_t i_NowUnixSeconds);
// Makes a token the way the identity stand-in does; used by tests and tools.
std::string Sign(const FacebookIdentity& i_Identity, int64_t i_ExpiresUnixSeconds, std::string_view i_Secret);
}
