/*
 * Checks that the bundle cache refuses to store or find anything when no user directory can be
 * determined, and resumes once one can. It changes the process environment directly and restores
 * it at the end.
 */
#include "engine/assets/BundleCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(BundleCache, WithoutAHomeNothingIsCachedAndNoSharedFolderIsUsed)
{
    const char* savedHome = std::getenv("HOME");
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    // Copied now, because the setenv and unsetenv calls below may invalidate the pointers from
    // getenv.
    const std::string home = savedHome ? savedHome : "";
    const std::string xdg = savedXdg ? savedXdg : "";
    ::unsetenv("HOME");
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    BundleCache::SetRoot("");
    EXPECT_EQ(BundleCache::root(), "");
    EXPECT_FALSE(BundleCache::ready());
    EXPECT_FALSE(BundleCache::Store("maps", "abc123", "bytes"));
    EXPECT_FALSE(BundleCache::IsVersionCached("maps", "abc123"));
    EXPECT_FALSE(BundleCache::Load("maps", "abc123"));
    EXPECT_FALSE(std::filesystem::exists("maps")) << "nothing written below the working folder";

    ::setenv("XDG_CACHE_HOME", "/xdg/cache", 1);
    // No second SetRoot is needed: with the root left empty, it follows the variable's new value.
    EXPECT_EQ(BundleCache::root(), "/xdg/cache/kestrune/bundles");
    if (savedHome)
        ::setenv("HOME", home.c_str(), 1);
    if (savedXdg)
        ::setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}
