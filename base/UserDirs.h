#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

// The user's directories by the XDG base-directory rules:
//   Data  $XDG_DATA_HOME  or $HOME/.local/share
//   State $XDG_STATE_HOME or $HOME/.local/state
//   Cache $XDG_CACHE_HOME or $HOME/.cache
// An XDG variable counts only when it holds an absolute path; an empty or relative one is
// ignored, as the XDG rules require. There is no fallback to a shared folder (such as the
// temporary one): without either, the directory cannot be found and that is an error.
namespace UserDirs
{
enum class Kind
{
    Data,
    State,
    Cache
};

// The error when a directory cannot be found; what() names the variables looked at.
class NotFound : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The base directory of that kind; throws NotFound.
std::filesystem::path Base(Kind i_Kind);
// The program's own directory in it: Base(kind) / "kestrune"; throws NotFound.
std::filesystem::path Program(Kind i_Kind);
// Program(kind), or nothing (with the reason in o_Error when given) instead of throwing.
std::optional<std::filesystem::path> TryProgram(Kind i_Kind, std::string* o_Error = nullptr);
}
