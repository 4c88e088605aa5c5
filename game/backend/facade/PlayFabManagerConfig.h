#pragma once
#include <optional>
#include <string>
#include <string_view>

// The back end's title ids for debug and live builds, a configuration record of data/.
class PlayFabManagerConfig
{
public:
    // Nothing when the record is missing or not a JSON object; missing texts read "".
    static std::optional<PlayFabManagerConfig> Load(std::string_view i_Path);

    const std::string& debugTitleId() const { return m_DebugTitleId; }
    const std::string& liveTitleId() const { return m_LiveTitleId; }

private:
    std::string m_DebugTitleId;
    std::string m_LiveTitleId;
};
