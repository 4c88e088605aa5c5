#include "service/ServiceCrypto.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace
{
std::string Hex(const unsigned char* i_Bytes, size_t i_Count)
{
    static const char* s_Digits = "0123456789abcdef";
    std::string text;
    text.reserve(i_Count * 2);
    for (size_t i = 0; i < i_Count; ++i)
    {
        text += s_Digits[i_Bytes[i] >> 4];
        text += s_Digits[i_Bytes[i] & 15];
    }
    return text;
}

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
}

std::string ServiceCrypto::RandomHex(size_t i_Bytes)
{
    std::string bytes(i_Bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(i_Bytes)) != 1)
        throw std::runtime_error("no secure random bytes");
    return Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string ServiceCrypto::Sha256Hex(std::string_view i_Text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(i_Text.data(), i_Text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

std::string ServiceCrypto::HmacSha256(std::string_view i_Key, std::string_view i_Text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), i_Key.data(), static_cast<int>(i_Key.size()), reinterpret_cast<const unsigned char*>(i_Text.data()),
         i_Text.size(), digest, &length);
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string ServiceCrypto::Base64UrlEncode(std::string_view i_Bytes)
{
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : i_Bytes)
    {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6)
        {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0)
        out += kAlphabet[(buffer << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> ServiceCrypto::Base64UrlDecode(std::string_view i_Text)
{
    if (i_Text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : i_Text)
    {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '-')
            value = 62;
        else if (c == '_')
            value = 63;
        else
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

bool ServiceCrypto::ConstantTimeEquals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<FacebookIdentity> FacebookToken::Verify(std::string_view i_Token, std::string_view i_Secret, int64_t i_NowUnixSeconds)
{
    if (i_Secret.empty() || i_Token.size() > kMaxTokenBytes)
        return std::nullopt;
    const size_t dot = i_Token.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view payloadPart = i_Token.substr(0, dot);
    const std::optional<std::string> signature = ServiceCrypto::Base64UrlDecode(i_Token.substr(dot + 1));
    if (!signature || !ServiceCrypto::ConstantTimeEquals(*signature, ServiceCrypto::HmacSha256(i_Secret, payloadPart)))
        return std::nullopt;
    const std::optional<std::string> payloadText = ServiceCrypto::Base64UrlDecode(payloadPart);
    if (!payloadText)
        return std::nullopt;
    const nlohmann::json payload = nlohmann::json::parse(*payloadText, nullptr, false);
    if (!payload.is_object())
        return std::nullopt;
    const auto sub = payload.find("sub");
    const auto exp = payload.find("exp");
    if (sub == payload.end() || !sub->is_string() || sub->get<std::string>().empty() || exp == payload.end() ||
        !exp->is_number_integer() || exp->get<int64_t>() <= i_NowUnixSeconds)
        return std::nullopt;
    FacebookIdentity identity;
    identity.subject = sub->get<std::string>();
    if (const auto name = payload.find("name"); name != payload.end() && name->is_string())
        identity.name = name->get<std::string>();
    return identity;
}

std::string FacebookToken::Sign(const FacebookIdentity& i_Identity, int64_t i_ExpiresUnixSeconds, std::string_view i_Secret)
{
    const nlohmann::json payload = {{"sub", i_Identity.subject}, {"name", i_Identity.name}, {"exp", i_ExpiresUnixSeconds}};
    const std::string payloadPart = ServiceCrypto::Base64UrlEncode(payload.dump());
    return payloadPart + "." + ServiceCrypto::Base64UrlEncode(ServiceCrypto::HmacSha256(i_Secret, payloadPart));
}
