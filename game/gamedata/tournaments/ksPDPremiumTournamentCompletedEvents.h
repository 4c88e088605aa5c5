#pragma once
#include "game/gamedata/tournaments/ksPDPremiumTournamentCompletedEvent.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

// The events the player has finished, in stored order.
class ksPDPremiumTournamentCompletedEvents
{
public:
    int completedEventCount() const { return static_cast<int>(m_CompletedEvents.size()); }
    // Nothing outside the list.
    const ksPDPremiumTournamentCompletedEvent* GetCompletedEvent(int i_Index) const
    {
        return i_Index >= 0 && i_Index < completedEventCount() ? m_CompletedEvents[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // Appends without looking for duplicates; a missing event is ignored.
    void AddCompletedEvent(std::unique_ptr<ksPDPremiumTournamentCompletedEvent> i_Event)
    {
        if (i_Event)
            m_CompletedEvents.push_back(std::move(i_Event));
    }
    void Clear() { m_CompletedEvents.clear(); }

    // One event per object element, in array order; other elements are skipped. A member of
    // the wrong JSON kind throws JsonReadError.
    static std::unique_ptr<ksPDPremiumTournamentCompletedEvents> BuildFromJsonArray(const nlohmann::json* i_Array);

private:
    std::vector<std::unique_ptr<ksPDPremiumTournamentCompletedEvent>> m_CompletedEvents;
};
