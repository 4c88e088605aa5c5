/*
 * Turns a resource path into text or parsed JSON in three steps: Locate finds the file, LoadText
 * reads it and LoadJson parses the text. Failure travels up as an empty path or nullopt, so a
 * caller can't tell a missing file from an oversized one. Malformed JSON is also logged.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include "BuildConfig.h"

namespace fs = std::filesystem;

namespace Resources
{
namespace
{
std::string DataDir()
{
    if (const Engine* engine = Engine::Current())
        return engine->dataDir();
    const char* env = std::getenv("KESTRUNE_DATA");
    return env && *env ? env : KS_DATA_DIR;
}
}

std::string Locate(std::string_view i_Path)
{
    // Resources never reach outside the data folder.
    const fs::path relative(i_Path);
    if (relative.is_absolute())
        return {};
    for (const auto& part : relative)
        if (part == "..")
            return {};
    for (const char* ext : {"", ".json", ".csv", ".txt", ".bytes"})
    {
        // The extension is added to the whole name, so "a.b" tries "a.b" and then "a.b.json".
        fs::path candidate = fs::path(DataDir()) / (std::string(i_Path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

std::optional<std::string> LoadText(std::string_view i_Path)
{
    const std::string file = Locate(i_Path);
    if (file.empty())
        return std::nullopt;
    std::error_code ec;
    // The size is checked before reading, so an oversized file is not pulled into memory; exactly
    // kMaxResourceBytes still loads. ec is tested second because the call on the left sets it.
    if (fs::file_size(file, ec) > kMaxResourceBytes || ec)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::ordered_json> LoadJson(std::string_view i_Path)
{
    const auto text = LoadText(i_Path);
    if (!text)
        return std::nullopt;
    auto json = JsonInput::ParseOrdered(*text);
    if (json.is_discarded())
    {
        Log::Error("Resource '" + std::string(i_Path) + "' is not valid JSON");
        return std::nullopt;
    }
    return json;
}
}
