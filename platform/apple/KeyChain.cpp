/*
 * Keeps text values in a store that is opened on first use and saved after each Set and Delete,
 * with one mutex over the store and its path.
 */
#include "platform/apple/KeyChain.h"

#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace
{
std::mutex s_Mutex;
std::string s_FilePath;
std::unique_ptr<KeyValueStore> s_Store;

// Call with s_Mutex held, as it may create the store. The path is read only at that moment, which
// is why UseFile drops the old store.
KeyValueStore& Store()
{
    if (!s_Store)
        s_Store = std::make_unique<KeyValueStore>(s_FilePath.empty() ? KeyValueStore::DefaultDirectory() + "/keychain.json" : s_FilePath);
    return *s_Store;
}

void SaveNow(KeyValueStore& i_Store)
{
    if (!i_Store.Save())
        return;
    std::error_code ec;
    // Replaces the whole mode with 0600 after each successful save; an error here goes into ec and
    // is not reported.
    std::filesystem::permissions(i_Store.filePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}
}

std::string KeyChain::Get(const std::string& i_Key)
{
    std::lock_guard lock(s_Mutex);
    return Store().GetString(i_Key);
}

void KeyChain::Set(const std::string& i_Key, const std::string& i_Value)
{
    std::lock_guard lock(s_Mutex);
    Store().SetString(i_Key, i_Value);
    SaveNow(Store());
}

void KeyChain::Delete(const std::string& i_Key)
{
    std::lock_guard lock(s_Mutex);
    Store().DeleteKey(i_Key);
    SaveNow(Store());
}

void KeyChain::UseFile(const std::string& i_FilePath)
{
    std::lock_guard lock(s_Mutex);
    s_Store.reset();
    s_FilePath = i_FilePath;
}
