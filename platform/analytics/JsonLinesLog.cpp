/*
 * Keeps each event in a list in memory and, while a path is set, also appends it to a file that is
 * opened anew for every line; one mutex guards both the list and the path.
 */
#include "platform/analytics/JsonLinesLog.h"

#include "base/Json.h"
#include "base/UserDirs.h"

#include <filesystem>
#include <fstream>

std::string JsonLinesLog::DefaultPath(const std::string& i_FileName)
{
    const std::optional<std::filesystem::path> folder = UserDirs::TryProgram(UserDirs::Kind::State);
    return folder ? (*folder / i_FileName).string() : std::string();
}

void JsonLinesLog::Append(const nlohmann::json& i_Event)
{
    std::lock_guard lock(m_Mutex);
    m_Events.push_back(i_Event);
    if (m_Path.empty())
        return;
    // Losing a line is harmless; the game never waits on or fails for it.
    std::error_code ec;
    // With the error code passed in, a folder that cannot be made does not throw; the test of the
    // stream below then decides whether the line is written.
    std::filesystem::create_directories(std::filesystem::path(m_Path).parent_path(), ec);
    std::ofstream out(m_Path, std::ios::app);
    if (out)
        out << Json::Dump(i_Event) << '\n';
}

std::vector<nlohmann::json> JsonLinesLog::events() const
{
    std::lock_guard lock(m_Mutex);
    return m_Events;
}

void JsonLinesLog::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Events.clear();
}

void JsonLinesLog::SetPath(std::string i_Path)
{
    std::lock_guard lock(m_Mutex);
    m_Path = std::move(i_Path);
}
