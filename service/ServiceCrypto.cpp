/*
 * Makes and checks two kinds of signed login token that share one format and one pair of helpers.
 * SignPayload builds the token text and VerifiedPayload takes it apart, while the public functions
 * choose which claims go in and which come out. Nothing is kept between calls: the caller passes
 * in the secret and the current time. A token that fails a check gives nullopt, with no word on
 * which check it was.
 */
#include "service/ServiceCrypto.h"

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/Json.h"

#include <nlohmann/json.hpp>

namespace
{
// The payload of a token signed with the secret, with a subject and not yet expired.
std::optional<nlohmann::json> VerifiedPayload(std::string_view i_Token, std::string_view i_Secret, int64_t i_NowUnixSeconds)
{
    if (i_Secret.empty() || i_Token.size() > FacebookToken::kMaxTokenBytes)
        return std::nullopt;
    const size_t dot = i_Token.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view payloadPart = i_Token.substr(0, dot);
    const std::optional<std::string> signature = Base64::DecodeUrl(i_Token.substr(dot + 1));
    // The HMAC covers the encoded text as received, so the signature is settled before any of the
    // payload is decoded or parsed.
    if (!signature || !Digest::ConstantTimeEquals(*signature, Digest::HmacSha256(i_Secret, payloadPart)))
        return std::nullopt;
    const std::optional<std::string> payloadText = Base64::DecodeUrl(payloadPart);
    if (!payloadText)
        return std::nullopt;
    // With exceptions turned off, malformed text parses to a discarded value, which the object
    // test below turns down.
    const nlohmann::json payload = nlohmann::json::parse(*payloadText, nullptr, false);
    if (!payload.is_object())
        return std::nullopt;
    const auto sub = payload.find("sub");
    const auto exp = payload.find("exp");
    // The end() tests must come before the dereferences. A token is already expired at its exp
    // second: exp 1000 passes at 999 and fails at 1000.
    if (sub == payload.end() || !sub->is_string() || sub->get<std::string>().empty() || exp == payload.end() ||
        !exp->is_number_integer() || exp->get<int64_t>() <= i_NowUnixSeconds)
        return std::nullopt;
    return payload;
}

std::string SignPayload(const nlohmann::json& i_Payload, std::string_view i_Secret)
{
    const std::string payloadPart = Base64::EncodeUrl(Json::Dump(i_Payload));
    return payloadPart + "." + Base64::EncodeUrl(Digest::HmacSha256(i_Secret, payloadPart));
}
}

std::optional<FacebookIdentity> FacebookToken::Verify(std::string_view i_Token, std::string_view i_Secret, int64_t i_NowUnixSeconds)
{
    const std::optional<nlohmann::json> verified = VerifiedPayload(i_Token, i_Secret, i_NowUnixSeconds);
    if (!verified)
        return std::nullopt;
    const nlohmann::json& payload = *verified;
    FacebookIdentity identity;
    identity.subject = payload.at("sub").get<std::string>();
    // A missing or non-text name leaves the field empty and does not fail the token.
    if (const auto name = payload.find("name"); name != payload.end() && name->is_string())
        identity.name = name->get<std::string>();
    return identity;
}

std::string FacebookToken::Sign(const FacebookIdentity& i_Identity, int64_t i_ExpiresUnixSeconds, std::string_view i_Secret)
{
    return SignPayload({{"sub", i_Identity.subject}, {"name", i_Identity.name}, {"exp", i_ExpiresUnixSeconds}}, i_Secret);
}

std::optional<std::string> AppleIdentityToken::Verify(std::string_view i_Token, std::string_view i_Secret, int64_t i_NowUnixSeconds)
{
    const std::optional<nlohmann::json> payload = VerifiedPayload(i_Token, i_Secret, i_NowUnixSeconds);
    if (!payload)
        return std::nullopt;
    return payload->at("sub").get<std::string>();
}

std::string AppleIdentityToken::Sign(const std::string& i_UserId, int64_t i_ExpiresUnixSeconds, std::string_view i_Secret)
{
    return SignPayload({{"sub", i_UserId}, {"exp", i_ExpiresUnixSeconds}}, i_Secret);
}
