/*
 * Holds one tournament as the configuration parser fills it: plain fields, four events stored by
 * value and an owned list of finished ones. The parser writes the four events in place through the
 * non-const accessors, while finished events are built apart and handed over with
 * AddLastCompletedEvent. Readers use the const accessors and walk the finished events by index.
 */
#pragma once
#include "game/gamedata/tournaments/ksTDPremiumTournamentEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A recurring premium tournament: its running event and the two after it (never absent: an
// event missing from the document is an empty one), and its recent finished events.
class ksTDPremiumTournament
{
public:
    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Value) { m_Id = std::move(i_Value); }
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Value) { m_Name = std::move(i_Value); }
    int32_t maxUsedStats() const { return m_MaxUsedStats; }
    void SetMaxUsedStats(int32_t i_Value) { m_MaxUsedStats = i_Value; }
    const std::string& statisticPrefix() const { return m_StatisticPrefix; }
    void SetStatisticPrefix(std::string i_Value) { m_StatisticPrefix = std::move(i_Value); }

    // ReadEvent fills the event through this reference; without a matching object in the document
    // it keeps its defaults: empty id, minimum dates, not opened.
    ksTDPremiumTournamentEvent& eventConfig() { return m_EventConfig; }
    const ksTDPremiumTournamentEvent& eventConfig() const { return m_EventConfig; }
    ksTDPremiumTournamentEvent& runningEvent() { return m_RunningEvent; }
    const ksTDPremiumTournamentEvent& runningEvent() const { return m_RunningEvent; }
    ksTDPremiumTournamentEvent& nextEvent() { return m_NextEvent; }
    const ksTDPremiumTournamentEvent& nextEvent() const { return m_NextEvent; }
    ksTDPremiumTournamentEvent& futureEvent() { return m_FutureEvent; }
    const ksTDPremiumTournamentEvent& futureEvent() const { return m_FutureEvent; }

    int lastCompletedEventCount() const { return static_cast<int>(m_LastCompletedEvents.size()); }
    // Nothing outside the list.
    const ksTDPremiumTournamentEvent* GetLastCompletedEvent(int i_Index) const
    {
        return i_Index >= 0 && i_Index < lastCompletedEventCount() ? m_LastCompletedEvents[static_cast<size_t>(i_Index)].get()
                                                                   : nullptr;
    }
    // A missing event is ignored.
    void AddLastCompletedEvent(std::unique_ptr<ksTDPremiumTournamentEvent> i_Event)
    {
        // Since null is refused here, a null from GetLastCompletedEvent can only mean a bad index.
        if (i_Event)
            m_LastCompletedEvents.push_back(std::move(i_Event));
    }

private:
    std::string m_Id;
    std::string m_Name;
    int32_t m_MaxUsedStats = 0;
    std::string m_StatisticPrefix;
    ksTDPremiumTournamentEvent m_EventConfig;
    ksTDPremiumTournamentEvent m_RunningEvent;
    ksTDPremiumTournamentEvent m_NextEvent;
    ksTDPremiumTournamentEvent m_FutureEvent;
    // Owned through pointers, so adding an event moves pointers, not events, and addresses already
    // returned stay valid.
    std::vector<std::unique_ptr<ksTDPremiumTournamentEvent>> m_LastCompletedEvents;
};
