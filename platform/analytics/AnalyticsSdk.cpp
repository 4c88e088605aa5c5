#include "platform/analytics/AnalyticsSdk.h"

#include "engine/time/Clock.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

AnalyticsSdk& AnalyticsSdk::Get()
{
    static AnalyticsSdk s_Sdk;
    return s_Sdk;
}

std::string AnalyticsSdk::DefaultLogPath()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    std::filesystem::path base;
    if (state && *state)
        base = state;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "state";
    else
        return {};
    return (base / "kestrune" / "analytics.jsonl").string();
}

void AnalyticsSdk::Initialize() { m_Initialized = true; }

void AnalyticsSdk::DesignEvent(const std::string& i_EventId) { Record({{"type", "design"}, {"id", i_EventId}}); }

void AnalyticsSdk::DesignEvent(const std::string& i_EventId, float i_Value)
{
    Record({{"type", "design"}, {"id", i_EventId}, {"value", i_Value}});
}

void AnalyticsSdk::ResourceEvent(AnalyticsResourceFlow i_Flow, const std::string& i_Currency, float i_Amount,
                                 const std::string& i_ItemType, const std::string& i_ItemId)
{
    Record({{"type", "resource"},
            {"flow", i_Flow == AnalyticsResourceFlow::Source ? "source" : "sink"},
            {"currency", i_Currency},
            {"amount", i_Amount},
            {"itemType", i_ItemType},
            {"itemId", i_ItemId}});
}

std::vector<nlohmann::json> AnalyticsSdk::events() const
{
    std::lock_guard lock(m_Mutex);
    return m_Events;
}

void AnalyticsSdk::ClearEvents()
{
    std::lock_guard lock(m_Mutex);
    m_Events.clear();
}

void AnalyticsSdk::SetLogPath(std::string i_Path)
{
    std::lock_guard lock(m_Mutex);
    m_LogPath = std::move(i_Path);
}

void AnalyticsSdk::Record(nlohmann::json i_Event)
{
    i_Event["utc"] = Clock::UtcNow().ToUnixMilliseconds();
    std::lock_guard lock(m_Mutex);
    m_Events.push_back(i_Event);
    if (m_LogPath.empty())
        return;
    // Losing an analytics line is harmless; the game never waits on or fails for it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_LogPath).parent_path(), ec);
    std::ofstream out(m_LogPath, std::ios::app);
    if (out)
        out << i_Event.dump() << '\n';
}
