#pragma once
#include "platform/analytics/JsonLinesLog.h"

#include <string>
#include <vector>

enum class AnalyticsResourceFlow
{
    Source = 1,
    Sink = 2,
};

// Stand-in for the analytics service: every event becomes one JSON line appended to a log
// in the user's state directory ($XDG_STATE_HOME/kestrune/analytics.jsonl), and stays in
// memory for tests.
class AnalyticsSdk
{
public:
    static AnalyticsSdk& Get();

    void Initialize();
    bool initialized() const { return m_Initialized; }

    void DesignEvent(const std::string& i_EventId);
    void DesignEvent(const std::string& i_EventId, float i_Value);
    void ResourceEvent(AnalyticsResourceFlow i_Flow, const std::string& i_Currency, float i_Amount, const std::string& i_ItemType,
                       const std::string& i_ItemId);

    // What was sent, oldest first.
    std::vector<nlohmann::json> events() const;
    void ClearEvents();
    // Where the log goes; "" keeps events in memory only.
    void SetLogPath(std::string i_Path);
    static std::string DefaultLogPath();

private:
    void Record(nlohmann::json i_Event);

    JsonLinesLog m_Log{"analytics.jsonl"};
    bool m_Initialized = false;
};
