#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

// Built-in resources of the game, loaded by path below the data folder. A path is given
// without its extension, as the game names them ("Data/Text/LocalizedStrings"); the first
// of the extensions "", ".json", ".csv", ".txt", ".bytes" that exists is read. A missing
// resource reads as nothing.
namespace Resources
{
inline constexpr size_t kMaxResourceBytes = 32u * 1024u * 1024u;

// The file a resource path names, or "" when there is none.
std::string Locate(std::string_view i_Path);
std::optional<std::string> LoadText(std::string_view i_Path);
// Nothing when missing or not valid JSON.
std::optional<nlohmann::ordered_json> LoadJson(std::string_view i_Path);
}
