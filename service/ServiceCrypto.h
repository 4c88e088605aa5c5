#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Identity tokens of the Sign in with Apple stand-in, in the same form with the payload
// {"sub": Apple user id, "exp": unix seconds} and a secret of their own.
namespace AppleIdentityToken
{
// The Apple user id the token was issued to; nothing for a token that is not valid.
std::optional<std::string> Verify(std::string_view i_Token, std::string_view i_Secret, int64_t i_NowUnixSeconds);
std::string Sign(const std::string& i_UserId, int64_t i_ExpiresUnixSeconds, std::string_view i_Secret);
}
