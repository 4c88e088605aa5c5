#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The versioned local cache of downloaded bundles: one file per bundle name and version hash
// below $XDG_CACHE_HOME/kestrune/bundles (default ~/.cache/kestrune/bundles; without either,
// nothing is cached). Storing a
// version of a bundle drops its other versions. Names and hashes come from a downloaded
// manifest, so only plain ones ([A-Za-z0-9._-], not starting with ".") are used as file names;
// others are never cached.
class BundleCache
{
public:
    // The cache folder; tests point it at a temporary one. "" goes back to the default.
    static void SetRoot(std::string i_Folder);
    static std::string root();
    // Whether the cache can be used (its folder exists or can be made).
    static bool ready();

    static bool IsSafeKey(const std::string& i_Text);
    static bool IsVersionCached(const std::string& i_Name, const std::string& i_Hash);
    static std::optional<std::string> Load(const std::string& i_Name, const std::string& i_Hash);
    // Written atomically (temporary file, fsync, rename); false when it could not be written.
    static bool Store(const std::string& i_Name, const std::string& i_Hash, const std::string& i_Bytes);
    static void Remove(const std::string& i_Name, const std::string& i_Hash);
    static void ClearCache();
};
