#pragma once
#include "platform/attribution/AttributionSdk.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Attribution settings: the SDK component's template (with the app token the service
// issued) and the map from the game's event names to the service's event tokens.
class AdjustHelperSettings
{
public:
    static inline const std::string s_ResourcePath = "Adjust/AdjustConfig";

    class EventMapEntry
    {
    public:
        EventMapEntry() = default;
        EventMapEntry(std::optional<std::string> i_HumanName, std::optional<std::string> i_Token)
            : m_EventHumanName(i_HumanName.value_or("")), m_EventToken(i_Token.value_or(""))
        {
        }
        const std::string& eventHumanName() const { return m_EventHumanName; }
        const std::string& eventToken() const { return m_EventToken; }

        std::string m_EventHumanName;
        std::string m_EventToken;
    };

    class EventMap
    {
    public:
        int entryCount() const { return static_cast<int>(m_Entries.size()); }
        const EventMapEntry* GetEntryByIndex(int i_Index) const
        {
            return i_Index < 0 || i_Index >= entryCount() ? nullptr : &m_Entries[static_cast<size_t>(i_Index)];
        }
        std::vector<EventMapEntry> m_Entries;
    };

    // Nothing when the record is missing or not an object; a missing template reads as none.
    static std::unique_ptr<AdjustHelperSettings> Load(const std::string& i_Path = s_ResourcePath);

    const std::optional<AttributionComponent>& adjustTemplate() const { return m_AdjustTemplate; }
    const EventMap& eventMap() const { return m_EventMap; }

    std::optional<AttributionComponent> m_AdjustTemplate;
    EventMap m_EventMap;
};
