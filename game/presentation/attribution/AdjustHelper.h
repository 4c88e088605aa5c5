#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/devtools/IDebugGUIWriter.h"
#include "game/presentation/attribution/AdjustHelperSettings.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's one entry to the attribution service: starts the SDK once from its settings,
// maps the game's event names to the service's tokens and sends events tagged with a
// callback id (the player's back-end account once signed in). Sending is a switch.
class AdjustHelper : public Singleton<AdjustHelper>, public IDebugGUIWriter
{
public:
    class EventMapEntry
    {
    public:
        EventMapEntry(std::optional<std::string> i_HumanName, std::optional<std::string> i_Token)
            : m_EventHumanName(i_HumanName.value_or("")), m_EventToken(i_Token.value_or(""))
        {
        }
        const std::string& eventHumanName() const { return m_EventHumanName; }
        const std::string& eventToken() const { return m_EventToken; }

    private:
        std::string m_EventHumanName;
        std::string m_EventToken;
    };

    class EventMap
    {
    public:
        int entryCount() const { return static_cast<int>(m_List.size()); }
        const EventMapEntry* GetEntryByIndex(int i_Index) const;
        const EventMapEntry* GetEntryByEventHumanName(const std::string& i_EventHumanName) const;
        // Skips an entry without a name or token, or whose name is already mapped.
        void AddEntry(const EventMapEntry& i_Entry);
        void Clear();

    private:
        std::vector<EventMapEntry> m_List;
        std::map<std::string, size_t> m_Dictionary;
    };

    void Initialize(std::shared_ptr<const AdjustHelperSettings> i_AdjustHelperSettings);
    // Sends the event of that name (a human name, not a token) with the given callback id or the default.
    void NewSimpleEvent(const std::string& i_EventToken, const std::string& i_CallbackId);
    void SetCallbackId(const std::string& i_CallbackId);

    bool bInitialized() const { return m_bInitialized; }
    std::string callbackId() const { return m_bInitialized ? m_CallbackId : std::string(); }
    bool bPrintEvents() const { return m_bInitialized && m_bPrintEvents; }
    void SetbPrintEvents(bool i_Value);
    bool bPrintSimpleEvents() const { return m_bInitialized && m_bPrintSimpleEvents; }
    void SetbPrintSimpleEvents(bool i_Value);
    bool bPrintRevenueEvents() const { return m_bInitialized && m_bPrintRevenueEvents; }
    void SetbPrintRevenueEvents(bool i_Value);
    bool bSendEvents() const { return m_bInitialized && m_bSendEvents; }
    void SetbSendEvents(bool i_Value);

    AttributionEnvironment FindAdjustEnvironment() const { return AttributionEnvironment::Production; }
    std::string FindAppToken() const;
    const EventMapEntry* FindEventMapEntry(const std::string& i_Event) const;
    void Write(DebugGUI&) override {}

    KS_TWIN(Initialize)
    KS_TWIN(NewSimpleEvent)
    KS_TWIN(SetCallbackId)
    KS_TWIN(bInitialized)
    KS_TWIN(callbackId)
    KS_TWIN(bPrintEvents)
    KS_TWIN(SetbPrintEvents)
    KS_TWIN(bPrintSimpleEvents)
    KS_TWIN(SetbPrintSimpleEvents)
    KS_TWIN(bPrintRevenueEvents)
    KS_TWIN(SetbPrintRevenueEvents)
    KS_TWIN(bSendEvents)
    KS_TWIN(SetbSendEvents)

    // The running copy of the SDK component (tests, the developer overlay).
    const std::optional<AttributionComponent>& adjustComponent() const { return m_AdjustComp; }

private:
    bool m_bInitialized = false;
    std::shared_ptr<const AdjustHelperSettings> m_Settings;
    std::optional<AttributionComponent> m_AdjustComp;
    std::unique_ptr<EventMap> m_EventMap;
    std::string m_CallbackId;
    bool m_bPrintEvents = false;
    bool m_bPrintSimpleEvents = false;
    bool m_bPrintRevenueEvents = false;
    bool m_bSendEvents = false;
};
