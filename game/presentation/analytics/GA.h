/*
 * Declares the analytics singleton with its switches and its static twins. Callers either hold the
 * instance or use the Main functions, which look it up and quietly do nothing when there is none.
 * Events made from parts go through BuildDesignEvent before they are sent; those with a value and
 * resource events go to the SDK without it. The send switch governs all three ways of sending.
 */
#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/devtools/IDebugGUIWriter.h"
#include "platform/analytics/AnalyticsSdk.h"

#include <optional>
#include <string>
#include <vector>

enum class AnalyticsEventType
{
    Design,
    Resource,
};

// Parts of a design event; a missing part is joined as "".
using DesignEventParts = std::vector<std::optional<std::string>>;

// The game's one entry to the analytics service: design events are text parts joined with
// ":" (optionally truncated), and currency changes are resource events.
class GA : public Singleton<GA>, public IDebugGUIWriter
{
public:
    // Applies only while truncation is on: with 7 parts the first 5 are joined and the last 2 are
    // dropped with a warning.
    static inline const int s_MaxDesignEventSequences = 5;
    // Limit for one part in UTF-16 units, separators not counted. With both limits active an id
    // has at most 5 * 16 + 4 = 84 units.
    static inline const int s_MaxDesignEventSequenceLength = 16;

    struct GAEvent
    {
        AnalyticsEventType m_EventType = AnalyticsEventType::Design;
        std::string m_EventStr;
        AnalyticsEventType eventType() const { return m_EventType; }
        const std::string& eventStr() const { return m_EventStr; }
    };

    void Initialize() {}
    std::string BuildDesignEvent(const DesignEventParts& i_Events) const;
    void NewDesignEvent(const DesignEventParts& i_Events);
    void NewDesignEvent(const std::optional<std::string>& i_Event, float i_Value);
    void NewResourceEvent(AnalyticsResourceFlow i_FlowType, const std::string& i_Currency, float i_Amount, const std::string& i_ItemType,
                          const std::string& i_ItemId);
    // Turns a missing event into "" and passes any other text through unchanged; no length or
    // character check is made.
    static std::string ValidateDesignEvent(const std::optional<std::string>& i_Event) { return i_Event.value_or(""); }
    void Write(DebugGUI&) override {}

    bool sendEvents() const { return m_SendEvents; }
    // While this is off the New... methods send nothing, and events are dropped rather than kept
    // for later.
    void SetSendEvents(bool i_Value) { m_SendEvents = i_Value; }
    bool truncateEvents() const { return m_TruncateEvents; }
    // Read on each build, so a change affects the next event made from parts.
    void SetTruncateEvents(bool i_Value) { m_TruncateEvents = i_Value; }
    bool printEvents() const { return m_PrintEvents; }
    void SetPrintEvents(bool i_Value) { m_PrintEvents = i_Value; }
    bool printDesignEvents() const { return m_PrintDesignEvents; }
    void SetPrintDesignEvents(bool i_Value) { m_PrintDesignEvents = i_Value; }
    bool printBusinessEvents() const { return m_PrintBusinessEvents; }
    void SetPrintBusinessEvents(bool i_Value) { m_PrintBusinessEvents = i_Value; }
    bool printResourceEvents() const { return m_PrintResourceEvents; }
    void SetPrintResourceEvents(bool i_Value) { m_PrintResourceEvents = i_Value; }

    KS_TWIN(Initialize)
    KS_TWIN(NewResourceEvent)
    KS_TWIN(sendEvents)
    KS_TWIN(SetSendEvents)
    KS_TWIN(truncateEvents)
    KS_TWIN(SetTruncateEvents)
    KS_TWIN(printEvents)
    KS_TWIN(SetPrintEvents)
    KS_TWIN(printDesignEvents)
    KS_TWIN(SetPrintDesignEvents)
    KS_TWIN(printBusinessEvents)
    KS_TWIN(SetPrintBusinessEvents)
    KS_TWIN(printResourceEvents)
    KS_TWIN(SetPrintResourceEvents)

    // Twins taking a braced list of parts: GA::NewDesignEventMain({"NEWERROR", "Login"}).
    static std::string BuildDesignEventMain(const DesignEventParts& i_Events)
    {
        // Without an instance the result is "", the same as for an empty list of parts.
        GA* ga = Instance();
        return ga ? ga->BuildDesignEvent(i_Events) : std::string();
    }
    static void NewDesignEventMain(const DesignEventParts& i_Events)
    {
        if (GA* ga = Instance())
            ga->NewDesignEvent(i_Events);
    }
    static void NewDesignEventMain(const std::optional<std::string>& i_Event, float i_Value)
    {
        // The event is lost when no instance exists; nothing is queued.
        if (GA* ga = Instance())
            ga->NewDesignEvent(i_Event, i_Value);
    }

private:
    bool m_PrintEvents = false;
    bool m_PrintDesignEvents = false;
    bool m_PrintBusinessEvents = false;
    bool m_PrintResourceEvents = false;
    // Off by default, so nothing reaches the SDK until SetSendEvents(true) is called.
    bool m_SendEvents = false;
    // Off by default, so ids keep all their parts at full length.
    bool m_TruncateEvents = false;
};
