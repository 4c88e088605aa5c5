#pragma once
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

// Events of a service stand-in: each one appended as a JSON line to a file in the user's
// state directory, and kept in memory for tests. Safe to use from any thread.
class JsonLinesLog
{
public:
    explicit JsonLinesLog(const std::string& i_FileName) : m_Path(DefaultPath(i_FileName)) {}

    // $XDG_STATE_HOME/kestrune/<name>, or ~/.local/state/kestrune/<name> when that is unset or
    // relative (UserDirs::Program(State)); "" (memory only) without either.
    static std::string DefaultPath(const std::string& i_FileName);

    void Append(const nlohmann::json& i_Event);
    // What was appended, oldest first.
    std::vector<nlohmann::json> events() const;
    void Clear();
    // Where the lines go; "" keeps them in memory only.
    void SetPath(std::string i_Path);

private:
    mutable std::mutex m_Mutex;
    std::vector<nlohmann::json> m_Events;
    std::string m_Path;
};
