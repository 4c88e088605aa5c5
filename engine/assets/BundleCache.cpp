/*
 * Keeps bundle archives on disk as root/name/hash.bundle, so a name and a version hash together
 * are the whole index and no list of contents is held in memory. Every public call that takes a
 * key passes it through IsSafeKey before a path is built from it. The root override is shared
 * between threads and guarded by a mutex, while the file work runs outside the lock. A miss or a
 * failed read comes back as an empty optional, which lets the caller fall back to a download.
 */
#include "engine/assets/BundleCache.h"

#include "base/UserDirs.h"
#include "engine/storage/AtomicFile.h"

#include "engine/assets/AssetBundle.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::mutex s_Mutex;
std::string s_Root;

// "" when the user has no cache directory: then nothing is cached.
std::string DefaultRoot()
{
    const std::optional<fs::path> folder = UserDirs::TryProgram(UserDirs::Kind::Cache);
    return folder ? (*folder / "bundles").string() : std::string();
}

// Callers must have checked both keys and a non-empty root: with an empty root the path would be
// relative to the working directory.
fs::path FileOf(const std::string& i_Name, const std::string& i_Hash)
{
    return fs::path(BundleCache::root()) / i_Name / (i_Hash + ".bundle");
}
}

void BundleCache::SetRoot(std::string i_Folder)
{
    std::lock_guard lock(s_Mutex);
    s_Root = std::move(i_Folder);
}

std::string BundleCache::root()
{
    // Returns a copy, so the caller's string stays valid when SetRoot runs later. DefaultRoot is
    // called with the lock held and must not call root(), as this mutex is not recursive.
    std::lock_guard lock(s_Mutex);
    return s_Root.empty() ? DefaultRoot() : s_Root;
}

bool BundleCache::ready()
{
    if (root().empty())
        return false;
    std::error_code ec;
    fs::create_directories(root(), ec);
    return fs::is_directory(root(), ec);
}

bool BundleCache::IsSafeKey(const std::string& i_Text)
{
    // Refusing a leading dot rules out "." and "..", and the loop refuses slashes, so a key stays
    // a single path component.
    if (i_Text.empty() || i_Text.size() > 128 || i_Text[0] == '.')
        return false;
    for (char c : i_Text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

bool BundleCache::IsVersionCached(const std::string& i_Name, const std::string& i_Hash)
{
    if (!IsSafeKey(i_Name) || !IsSafeKey(i_Hash) || root().empty())
        return false;
    std::error_code ec;
    return fs::is_regular_file(FileOf(i_Name, i_Hash), ec);
}

std::optional<std::string> BundleCache::Load(const std::string& i_Name, const std::string& i_Hash)
{
    if (!IsVersionCached(i_Name, i_Hash))
        return std::nullopt;
    const fs::path file = FileOf(i_Name, i_Hash);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    // The error covers a file that vanished since the check above.
    if (ec || size > AssetBundle::kMaxArchiveBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

bool BundleCache::Store(const std::string& i_Name, const std::string& i_Hash, const std::string& i_Bytes)
{
    if (!IsSafeKey(i_Name) || !IsSafeKey(i_Hash) || !ready())
        return false;
    const fs::path folder = fs::path(root()) / i_Name;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path target = FileOf(i_Name, i_Hash);
    // The write comes before the clean-up, so a failed write leaves the older versions in place.
    if (!WriteFileAtomically(target.string(), i_Bytes, nullptr, 0644))
        return false;
    // Only the newest version of a bundle is worth its disk space.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path() != target)
            fs::remove(entry.path(), ec);
    return true;
}

void BundleCache::Remove(const std::string& i_Name, const std::string& i_Hash)
{
    if (!IsSafeKey(i_Name) || !IsSafeKey(i_Hash) || root().empty())
        return;
    std::error_code ec;
    fs::remove(FileOf(i_Name, i_Hash), ec);
}

void BundleCache::ClearCache()
{
    const std::string folder = root();
    if (folder.empty())
        return;
    std::error_code ec;
    fs::remove_all(folder, ec);
}
