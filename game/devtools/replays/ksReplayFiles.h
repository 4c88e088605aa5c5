#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// File access the replay tools share. Replay files are text files without an extension.
namespace ksReplayFiles
{
// The whole file, or nothing when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& i_Path);
// Replaces the file's content through a sibling temporary file, so a failed write leaves the
// old content as it was. False with the reason in o_Error.
bool Replace(const std::filesystem::path& i_Path, const std::string& i_Text, std::string& o_Error);
// The entries of a folder of the given kind, sorted by name so every run walks them alike.
std::vector<std::filesystem::path> Folders(const std::filesystem::path& i_Folder);
std::vector<std::filesystem::path> Files(const std::filesystem::path& i_Folder);
}
