#include "platform/identity/LocalIdentity.h"

#include "engine/storage/KeyValueStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace
{
std::mutex s_Mutex;
std::string s_FilePath;

std::string Hex(const unsigned char* i_Bytes, size_t i_Count)
{
    static const char* s_Digits = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < i_Count; ++i)
    {
        text += s_Digits[i_Bytes[i] >> 4];
        text += s_Digits[i_Bytes[i] & 15];
    }
    return text;
}

std::string LocalSecret()
{
    const std::string path = s_FilePath.empty() ? KeyValueStore::DefaultDirectory() + "/identity.json" : s_FilePath;
    KeyValueStore store(path);
    std::string secret = store.GetString("localSecret");
    if (secret.size() == 64)
        return secret;
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no secure random bytes");
    secret = Hex(bytes, sizeof bytes);
    store.SetString("localSecret", secret);
    store.Save();
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    return secret;
}
}

std::string LocalIdentity::StableId(const std::string& i_Purpose)
{
    std::lock_guard lock(s_Mutex);
    const std::string text = i_Purpose + ":" + LocalSecret();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

void LocalIdentity::UseFile(const std::string& i_FilePath)
{
    std::lock_guard lock(s_Mutex);
    s_FilePath = i_FilePath;
}
