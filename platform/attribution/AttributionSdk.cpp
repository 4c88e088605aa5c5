/*
 * Writes tracked events to the log with the UTC time in milliseconds and the environment of the
 * latest Start, whose stored configuration also serves as the sign that tracking is on.
 */
#include "platform/attribution/AttributionSdk.h"

#include "engine/time/Clock.h"

AttributionSdk& AttributionSdk::Get()
{
    static AttributionSdk s_Sdk;
    return s_Sdk;
}

void AttributionSdk::Reset()
{
    m_StartConfig.reset();
    m_Starts = 0;
    m_Log.Clear();
}

void AttributionSdk::Start(const AttributionConfig& i_Config)
{
    m_StartConfig = i_Config;
    ++m_Starts;
}

void AttributionSdk::TrackEvent(const AttributionEvent& i_Event)
{
    if (!m_StartConfig)
        return;
    nlohmann::json line = {{"token", i_Event.token},
                           {"environment", m_StartConfig->environment == AttributionEnvironment::Production ? "production" : "sandbox"},
                           {"utc", Clock::UtcNow().ToUnixMilliseconds()}};
    // Without an id the key is left out rather than written as null.
    if (i_Event.callbackId)
        line["callbackId"] = *i_Event.callbackId;
    m_Log.Append(line);
}
