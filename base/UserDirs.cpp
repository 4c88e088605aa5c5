/*
 * Finds the user's directories from the environment, read anew on each call. Base tries the kind's
 * XDG variable, then HOME, and throws when neither holds an absolute path; Program and TryProgram
 * build on it. Nothing is created on disk.
 */
#include "base/UserDirs.h"

#include <cstdlib>

namespace UserDirs
{
namespace
{
struct Rule
{
    const char* variable;
    const char* underHome;
    const char* what;
};

Rule RuleOf(Kind i_Kind)
{
    switch (i_Kind)
    {
    case Kind::State:
        return {"XDG_STATE_HOME", ".local/state", "state"};
    case Kind::Cache:
        return {"XDG_CACHE_HOME", ".cache", "cache"};
    // A value outside the enum also gets the data rule.
    case Kind::Data:
    default:
        return {"XDG_DATA_HOME", ".local/share", "data"};
    }
}

// Takes getenv's result directly, so unset (null) and empty variables both fail here.
bool IsAbsolute(const char* i_Path) { return i_Path && *i_Path == '/'; }
}

std::filesystem::path Base(Kind i_Kind)
{
    const Rule rule = RuleOf(i_Kind);
    if (const char* xdg = std::getenv(rule.variable); IsAbsolute(xdg))
        return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); IsAbsolute(home))
        return std::filesystem::path(home) / rule.underHome;
    throw NotFound(std::string("cannot find the user's ") + rule.what + " directory: " + rule.variable +
                   " is not an absolute path and HOME is not set to one");
}

std::filesystem::path Program(Kind i_Kind) { return Base(i_Kind) / "kestrune"; }

std::optional<std::filesystem::path> TryProgram(Kind i_Kind, std::string* o_Error)
{
    // Just NotFound becomes an empty result; other exceptions, such as a failed allocation, still
    // reach the caller.
    try
    {
        return Program(i_Kind);
    }
    catch (const NotFound& e)
    {
        if (o_Error)
            *o_Error = e.what();
        return std::nullopt;
    }
}
}
