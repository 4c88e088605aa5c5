/*
 * Builds design event ids from parts and passes design and resource events to the analytics SDK.
 * Sending and truncation are separate switches, and truncation touches only ids built from parts.
 */
#include "game/presentation/analytics/GA.h"

#include "base/Unicode.h"
#include "engine/core/Log.h"

std::string GA::BuildDesignEvent(const DesignEventParts& i_Events) const
{
    if (i_Events.empty())
        return {};
    size_t count = i_Events.size();
    const size_t maxParts = static_cast<size_t>(s_MaxDesignEventSequences);
    if (m_TruncateEvents && count > maxParts)
    {
        count = maxParts;
        Log::Warning("Design event with more than " + std::to_string(s_MaxDesignEventSequences) + " sequences.");
    }
    std::string id;
    for (size_t i = 0; i < count; ++i)
    {
        // A missing part still keeps its place between separators: "A", nothing, "B" becomes
        // "A::B".
        std::string part = i_Events[i].value_or("");
        // Length is counted in UTF-16 units, not bytes, so 16 accented letters of two UTF-8 bytes
        // each still fit the limit of 16.
        const size_t length = Utf8::Utf16Length(part);
        if (m_TruncateEvents && length > static_cast<size_t>(s_MaxDesignEventSequenceLength))
        {
            Log::Warning("Design event sequence clamped. Original was: " + part + " (" + std::to_string(length) + ")");
            part = std::string(Utf8::PrefixByUtf16Units(part, static_cast<size_t>(s_MaxDesignEventSequenceLength)));
        }
        id += part;
        if (i + 1 < count)
            id += ':';
    }
    return id;
}

void GA::NewDesignEvent(const DesignEventParts& i_Events)
{
    if (i_Events.empty())
        return;
    // Built before the send switch is checked, so truncation warnings are logged even when sending
    // is off.
    const std::string id = BuildDesignEvent(i_Events);
    if (m_SendEvents)
        AnalyticsSdk::Get().DesignEvent(id);
}

// Takes an id that is already joined, so neither the part count nor the part length is limited
// here.
void GA::NewDesignEvent(const std::optional<std::string>& i_Event, float i_Value)
{
    if (m_SendEvents)
        AnalyticsSdk::Get().DesignEvent(ValidateDesignEvent(i_Event), i_Value);
}

void GA::NewResourceEvent(AnalyticsResourceFlow i_FlowType, const std::string& i_Currency, float i_Amount, const std::string& i_ItemType,
                          const std::string& i_ItemId)
{
    if (m_SendEvents)
        AnalyticsSdk::Get().ResourceEvent(i_FlowType, i_Currency, i_Amount, i_ItemType, i_ItemId);
}
