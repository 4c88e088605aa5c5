/*
 * Turns analytics calls into JSON objects and appends them to one log, which can also be read
 * back, cleared or pointed at another path. Every event passes through Record, which adds the
 * time, so the event methods supply only their own fields.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include "engine/time/Clock.h"

AnalyticsSdk& AnalyticsSdk::Get()
{
    static AnalyticsSdk s_Sdk;
    return s_Sdk;
}

std::string AnalyticsSdk::DefaultLogPath() { return JsonLinesLog::DefaultPath("analytics.jsonl"); }

void AnalyticsSdk::Initialize() { m_Initialized = true; }

void AnalyticsSdk::DesignEvent(const std::string& i_EventId) { Record({{"type", "design"}, {"id", i_EventId}}); }

void AnalyticsSdk::DesignEvent(const std::string& i_EventId, float i_Value)
{
    Record({{"type", "design"}, {"id", i_EventId}, {"value", i_Value}});
}

void AnalyticsSdk::ResourceEvent(AnalyticsResourceFlow i_Flow, const std::string& i_Currency, float i_Amount,
                                 const std::string& i_ItemType, const std::string& i_ItemId)
{
    // A flow other than Source is written as "sink".
    Record({{"type", "resource"},
            {"flow", i_Flow == AnalyticsResourceFlow::Source ? "source" : "sink"},
            {"currency", i_Currency},
            {"amount", i_Amount},
            {"itemType", i_ItemType},
            {"itemId", i_ItemId}});
}

std::vector<nlohmann::json> AnalyticsSdk::events() const { return m_Log.events(); }

void AnalyticsSdk::ClearEvents() { m_Log.Clear(); }

void AnalyticsSdk::SetLogPath(std::string i_Path) { m_Log.SetPath(std::move(i_Path)); }

void AnalyticsSdk::Record(nlohmann::json i_Event)
{
    // Stamped at the moment of recording, in Unix milliseconds; an existing "utc" field would be
    // overwritten.
    i_Event["utc"] = Clock::UtcNow().ToUnixMilliseconds();
    m_Log.Append(i_Event);
}
