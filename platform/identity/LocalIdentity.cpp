/*
 * Derives ids by hashing a purpose with one random secret, which is created on first need and kept
 * in a file. One mutex covers the path and the whole read-or-create step, so two threads cannot
 * each make a secret.
 */
#include "platform/identity/LocalIdentity.h"

#include "base/Digest.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <mutex>

namespace
{
std::mutex s_Mutex;
std::string s_FilePath;

std::string LocalSecret()
{
    const std::string path = s_FilePath.empty() ? KeyValueStore::DefaultDirectory() + "/identity.json" : s_FilePath;
    KeyValueStore store(path);
    std::string secret = store.GetString("localSecret");
    // A stored value of any other length is replaced, which changes every id derived from it.
    if (secret.size() == 64)
        return secret;
    secret = SecureRandom::Hex(32);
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
    return Digest::Sha256Hex(text);
}

void LocalIdentity::UseFile(const std::string& i_FilePath)
{
    std::lock_guard lock(s_Mutex);
    s_FilePath = i_FilePath;
}
