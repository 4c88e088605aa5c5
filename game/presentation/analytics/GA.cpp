#include "game/presentation/analytics/GA.h"

#include "engine/core/Log.h"

namespace
{
// Length in UTF-16 code units, the unit the analytics service counts in.
size_t Utf16Length(const std::string& i_Text)
{
    size_t units = 0;
    for (size_t i = 0; i < i_Text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(i_Text[i]);
        const size_t bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// The longest prefix of at most i_Units UTF-16 code units, never splitting a character.
std::string Utf16Prefix(const std::string& i_Text, size_t i_Units)
{
    size_t units = 0;
    size_t i = 0;
    while (i < i_Text.size())
    {
        const unsigned char c = static_cast<unsigned char>(i_Text[i]);
        const size_t bytes = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        const size_t width = bytes == 4 ? 2 : 1;
        if (units + width > i_Units)
            break;
        units += width;
        i += bytes;
    }
    return i_Text.substr(0, i);
}
}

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
        std::string part = i_Events[i].value_or("");
        const size_t length = Utf16Length(part);
        if (m_TruncateEvents && length > static_cast<size_t>(s_MaxDesignEventSequenceLength))
        {
            Log::Warning("Design event sequence clamped. Original was: " + part + " (" + std::to_string(length) + ")");
            part = Utf16Prefix(part, static_cast<size_t>(s_MaxDesignEventSequenceLength));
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
    const std::string id = BuildDesignEvent(i_Events);
    if (m_SendEvents)
        AnalyticsSdk::Get().DesignEvent(id);
}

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
